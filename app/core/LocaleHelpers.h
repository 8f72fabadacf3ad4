#pragma once
// The device's region, model, gender texts and the country list of the profile forms.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// 1 Japan, 2 Korea, 3 Taiwan, 0 elsewhere, from the locale's country.
int getLocaleRegion();
inline constexpr int kRegionJapan = 1;
std::vector<std::string> getRegionCodeList();  // "JP", "KR", "TW", "-1"
std::string getDeviceModel();                  // the "hw.machine" value, e.g. "iPhone5,2"

// Secret, male, female in the locale's language; a gender number from the service indexes it.
std::vector<std::string> getGenderList();

std::vector<std::string> getCountryNameList();  // 39 names; the last is the localized "Others"
std::optional<std::string> getCountryCodeAtIndex(int index);
std::optional<std::string> getCountryNameForCode(std::string_view code);

// The localized format `key` with its first "%@" replaced by `text`.
std::string localizedFormat(const char* key, const std::string& text);

std::string getMypageImageName(std::string_view text);  // "mypage_%@.png"

// Percent-encodes every byte but ASCII letters, digits and "-._~".
std::string encodeAsURIComponent(std::string_view text);
