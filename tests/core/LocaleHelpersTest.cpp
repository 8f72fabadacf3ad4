/*
 * Checks the locale helpers against values set on the current device: the region number per
 * country code, the gender list per language, the 39-entry country list where only the last name
 * is localized, and URI encoding.
 */
#include "core/LocaleHelpers.h"

#include <gtest/gtest.h>

#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "support/SandboxFixture.h"

namespace {

class LocaleHelpers : public support::SandboxTest {};

TEST_F(LocaleHelpers, RegionFollowsTheLocaleCountry) {
    // Matching is case-sensitive: lowercase jp and an empty code give 0, as US does.
    const std::pair<const char*, int> cases[] = {{"JP", 1}, {"KR", 2}, {"TW", 3}, {"US", 0}, {"", 0}, {"jp", 0}};
    for (const auto& [country, region] : cases) {
        kit::Device::current().localeCountry = country;
        EXPECT_EQ(getLocaleRegion(), region) << country;
    }
    EXPECT_EQ(getRegionCodeList(), (std::vector<std::string>{"JP", "KR", "TW", "-1"}));
}

TEST_F(LocaleHelpers, GendersFollowTheLocaleLanguage) {
    kit::Device::current().localeLanguage = "ja";
    EXPECT_EQ(getGenderList(), (std::vector<std::string>{"ひみつ", "男性", "女性"}));
    kit::Device::current().localeLanguage = "ko";
    EXPECT_EQ(getGenderList()[0], "비밀");
    kit::Device::current().localeLanguage = "zh";
    EXPECT_EQ(getGenderList(), (std::vector<std::string>{"Secret", "Male", "Female"}));
}

TEST_F(LocaleHelpers, CountriesKeepTheirOwnCodesAndLocalizeOnlyOthers) {
    kit::Bundle::main().addStrings("ja", {{"Others", "その他"}});
    kit::Device::current().preferredLanguages = {"ja"};
    const auto names = getCountryNameList();
    ASSERT_EQ(names.size(), 39u);
    EXPECT_EQ(names.back(), "その他");
    // Index 38 is the last entry, code "0", so 39 is already out of range.
    EXPECT_EQ(getCountryCodeAtIndex(9), "GE");
    EXPECT_EQ(getCountryCodeAtIndex(38), "0");
    EXPECT_EQ(getCountryNameForCode("UK"), "United Kindom");
    EXPECT_EQ(getCountryNameForCode("0"), "その他");
    // Lookups take the list's own codes only.
    EXPECT_FALSE(getCountryNameForCode("GB").has_value());
    EXPECT_FALSE(getCountryCodeAtIndex(-1).has_value());
    EXPECT_FALSE(getCountryCodeAtIndex(39).has_value());
}

TEST_F(LocaleHelpers, SmallHelpers) {
    // Characters outside the unreserved set become percent-encoded UTF-8 bytes, as ü becomes
    // %C3%BC.
    EXPECT_EQ(encodeAsURIComponent("a b/ü"), "a%20b%2F%C3%BC");
    EXPECT_EQ(encodeAsURIComponent("A-z_0.9~"), "A-z_0.9~");
    EXPECT_EQ(encodeAsURIComponent(""), "");
    EXPECT_EQ(getMypageImageName("bg1"), "mypage_bg1.png");
    kit::Device::current().machine = "iPhone4,1";
    EXPECT_EQ(getDeviceModel(), "iPhone4,1");
}

}  // namespace
