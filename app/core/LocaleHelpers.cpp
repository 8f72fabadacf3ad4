/*
 * Answers locale questions from the device's current settings and a fixed country table: the
 * region number sent with requests, gender labels by language, and the country picker's names and
 * codes. Names come in table order, index for index with their codes. Only the last entry passes
 * through the bundle's localized strings.
 */
#include "core/LocaleHelpers.h"

#include <array>
#include <utility>

#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "foundation/URL.h"

namespace {

struct Country {
    const char* name;
    const char* code;
};

// The last entry's name is the localized "Others".
constexpr std::array<Country, 39> kCountries{{
    {"Australia", "AU"},   {"Austria", "AT"},      {"Belgium", "BE"},      {"Brazil", "BR"},
    {"Canada", "CA"},      {"China", "CN"},        {"Denmark", "DK"},      {"Finland", "FI"},
    {"France", "FR"},      {"Germany", "GE"},      {"Hong Kong", "HK"},    {"Indonesia", "ID"},
    {"Ireland", "IE"},     {"Israel", "IL"},       {"Italy", "IT"},        {"Japan", "JP"},
    {"Korea", "KR"},       {"Macau", "MO"},        {"Malaysia", "MY"},     {"Mexico", "MX"},
    {"Mongolia", "MN"},    {"Netherlands", "NL"},  {"New Zealand", "NZ"},  {"Norway", "NO"},
    {"Philippines", "PH"}, {"Puerto Rico", "PR"},  {"Russia", "RU"},       {"Saudi Arabia", "SA"},
    {"Singapore", "SG"},   {"Spain", "ES"},        {"Sweden", "SE"},       {"Switzerland", "CH"},
    {"Taiwan", "TW"},      {"Thailand", "TH"},     {"Turkey", "TR"},       {"United Kindom", "UK"},
    {"United States", "US"}, {"Viet Nam", "VN"},   {"Others", "0"},
}};

// Only the final index is localized; index 38, the last of 39, looks up "Others", and every other
// name is returned as written.
std::string countryName(std::size_t index) {
    return index + 1 == kCountries.size() ? kit::Bundle::main().localizedString(kCountries[index].name)
                                          : kCountries[index].name;
}

}  // namespace

// JP gives 1, KR 2 and TW 3, and any other country gives 0; ListCache puts this number in its
// cache names.
int getLocaleRegion() {
    const std::string& country = kit::Device::current().localeCountry;
    if (country == "JP") return 1;
    if (country == "KR") return 2;
    if (country == "TW") return 3;
    return 0;
}

std::vector<std::string> getRegionCodeList() { return {"JP", "KR", "TW", "-1"}; }

std::string getDeviceModel() { return kit::Device::current().machine; }

std::vector<std::string> getGenderList() {
    const std::string& language = kit::Device::current().localeLanguage;
    // Japanese and Korean devices get labels in their own language, and every other language gets
    // English; all three lists share the same order, so an index means the same choice in any of
    // them.
    if (language == "ja") return {"ひみつ", "男性", "女性"};
    if (language == "ko") return {"비밀", "남성", "여성"};
    return {"Secret", "Male", "Female"};
}

std::vector<std::string> getCountryNameList() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kCountries.size(); ++i) names.push_back(countryName(i));
    return names;
}

std::optional<std::string> getCountryCodeAtIndex(int index) {
    // Negative or past-the-end indexes give none instead of reading outside the table.
    if (index < 0 || static_cast<std::size_t>(index) >= kCountries.size()) return std::nullopt;
    return kCountries[static_cast<std::size_t>(index)].code;
}

std::optional<std::string> getCountryNameForCode(std::string_view code) {
    for (std::size_t i = 0; i < kCountries.size(); ++i)
        if (code == kCountries[i].code) return countryName(i);
    return std::nullopt;
}

std::string getMypageImageName(std::string_view text) { return "mypage_" + std::string(text) + ".png"; }

std::string encodeAsURIComponent(std::string_view text) { return kit::percentEscape(text); }

std::string localizedFormat(const char* key, const std::string& text) {
    std::string format = kit::Bundle::main().localizedString(key);
    // Only the first "%@" is replaced; a format without one is returned unchanged, and the text is
    // inserted as it is.
    if (const auto at = format.find("%@"); at != std::string::npos) format.replace(at, 2, text);
    return format;
}
