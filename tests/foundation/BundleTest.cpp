/*
 * Tests the main bundle's info values and string tables: default and overridden info keys,
 * choosing a language from the device's preferred list, and looking up localized strings in the
 * default and named tables with their fallbacks. Each test changes the bundle returned by
 * Bundle::main(), so the fixture resets it before and after every test. Tests pick a language by
 * setting Device::current().preferredLanguages before a lookup.
 */
#include "foundation/Bundle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Device.h"
#include "support/SandboxFixture.h"

namespace {

using kit::Bundle;
using kit::Device;

class BundleTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        // Reset after the sandbox's own setup so each test starts with default info values and no
        // tables.
        Bundle::main().reset();
    }
    void TearDown() override {
        Bundle::main().reset();
        SandboxTest::TearDown();
    }

    // Tables for en, ja, ko and zh-Hant only; ja lacks "Only English", and ko and zh-Hant have
    // only "OK", so lookups can show the fallback to English.
    static void addAllTables() {
        Bundle& bundle = Bundle::main();
        bundle.addStrings("en", {{"OK", "OK"}, {"Cancel", "Cancel"}, {"Only English", "English text"}});
        bundle.addStrings("ja", {{"OK", "了解"}, {"Cancel", "キャンセル"}});
        bundle.addStrings("ko", {{"OK", "확인"}});
        bundle.addStrings("zh-Hant", {{"OK", "確定"}});
    }
};

TEST_F(BundleTest, InfoValuesHaveDefaultsAndCanBeSet) {
    Bundle& bundle = Bundle::main();
    EXPECT_EQ(bundle.infoValue("CFBundleVersion"), kit::Value("1.0"));
    EXPECT_EQ(bundle.infoValue("CFBundleShortVersionString"), kit::Value("1.0"));
    EXPECT_EQ(bundle.infoValue("CFBundleDisplayName"), kit::Value("Tavelin"));
    EXPECT_EQ(bundle.infoValue("CFBundleIdentifier"), kit::Value("app.tavelin"));
    EXPECT_TRUE(bundle.infoValue("NoSuchKey").isNull());

    bundle.setInfoValue("CFBundleVersion", "2.3");
    bundle.setInfoValue("Custom", 5);
    EXPECT_EQ(bundle.infoValue("CFBundleVersion"), kit::Value("2.3"));
    EXPECT_EQ(bundle.infoValue("Custom"), kit::Value(5));

    // reset restores the default info values and drops keys added by setInfoValue.
    bundle.reset();
    EXPECT_EQ(bundle.infoValue("CFBundleVersion"), kit::Value("1.0"));
    EXPECT_TRUE(bundle.infoValue("Custom").isNull());
}

struct LanguageCase {
    std::vector<std::string> preferred;
    std::string expected;
};

TEST_F(BundleTest, ChoosesTheFirstPreferredLanguageThatHasATable) {
    addAllTables();
    // Region and script suffixes are dropped to reach a table (ja-JP gives ja); zh-Hant and the
    // TW, HK and MO regions give zh-Hant, in any case and with underscores. zh-Hans and plain zh
    // have no table. Earlier preferences win, empty entries are skipped, and no match or an empty
    // list gives en.
    const std::vector<LanguageCase> cases{
        {{"en"}, "en"},
        {{"ja"}, "ja"},
        {{"ja-JP"}, "ja"},
        {{"ko-KR"}, "ko"},
        {{"zh-Hant"}, "zh-Hant"},
        {{"zh-TW"}, "zh-Hant"},
        {{"zh-HK"}, "zh-Hant"},
        {{"zh-MO"}, "zh-Hant"},
        {{"zh-Hant-TW"}, "zh-Hant"},
        {{"zh_TW"}, "zh-Hant"},
        {{"zh-hant"}, "zh-Hant"},
        {{"zh-Hans"}, "en"},
        {{"zh-Hans", "ja"}, "ja"},
        {{"zh-Hans-HK"}, "en"},
        {{"zh"}, "en"},
        {{"zh-CN", "zh-TW"}, "zh-Hant"},
        {{"fr", "ko"}, "ko"},
        {{"en-GB", "ja"}, "en"},
        {{"", "ja"}, "ja"},
        {{"fr"}, "en"},
        {{}, "en"},
    };
    for (const auto& c : cases) {
        Device::current().preferredLanguages = c.preferred;
        // The message names the first preferred language so a failing case can be told apart.
        EXPECT_EQ(Bundle::main().currentLanguage(), c.expected)
            << (c.preferred.empty() ? std::string("(none)") : c.preferred.front());
    }
}

TEST_F(BundleTest, LocalizedStringFallsBackToEnglishThenToTheKey) {
    addAllTables();
    Device::current().preferredLanguages = {"ja-JP"};
    // "OK" is in the ja table, "Only English" is missing there and comes from en, and a key in
    // neither comes back as itself.
    EXPECT_EQ(Bundle::main().localizedString("OK"), "了解");
    EXPECT_EQ(Bundle::main().localizedString("Only English"), "English text");
    EXPECT_EQ(Bundle::main().localizedString("Nowhere"), "Nowhere");

    // zh-Hant-HK picks zh-Hant, where Cancel is missing, so English is used.
    Device::current().preferredLanguages = {"zh-Hant-HK"};
    EXPECT_EQ(Bundle::main().localizedString("OK"), "確定");
    EXPECT_EQ(Bundle::main().localizedString("Cancel"), "Cancel");

    Device::current().preferredLanguages = {"de"};
    EXPECT_EQ(Bundle::main().localizedString("Cancel"), "Cancel");
}

TEST_F(BundleTest, ANamedTableIsLookedUpApartFromTheDefaultOne) {
    addAllTables();
    // The named table has its own zh-Hans entries, so zh-CN finds them even though the default
    // tables have no zh-Hans.
    Bundle::main().addStrings("Language", "zh-Hans", {{"Auth", "授权"}});
    Bundle::main().addStrings("Language", "en", {{"Auth", "Authorize"}, {"Only here", "Named"}});
    Device::current().preferredLanguages = {"zh-CN"};
    EXPECT_EQ(Bundle::main().localizedString("Auth", "Language"), "授权");
    EXPECT_EQ(Bundle::main().localizedString("Only here", "Language"), "Named");
    EXPECT_EQ(Bundle::main().localizedString("Cancel", "Language"), "Cancel");  // not in the named table
    // The default lookup does not see entries from the named table, and an unknown table name
    // returns the key.
    EXPECT_EQ(Bundle::main().localizedString("Auth"), "Auth");
    EXPECT_EQ(Bundle::main().localizedString("Auth", "Missing"), "Auth");
    // reset also drops named tables, so the named lookup falls back to the key.
    Bundle::main().reset();
    EXPECT_EQ(Bundle::main().localizedString("Auth", "Language"), "Auth");
}

TEST_F(BundleTest, WithoutTablesEveryKeyIsItsOwnText) {
    Device::current().preferredLanguages = {"ja"};
    // With no tables, the language is en and every key is returned unchanged, the empty key
    // included.
    EXPECT_EQ(Bundle::main().currentLanguage(), "en");
    EXPECT_EQ(Bundle::main().localizedString("Anything at all"), "Anything at all");
    EXPECT_EQ(Bundle::main().localizedString(""), "");
}

TEST_F(BundleTest, AddingStringsMergesIntoTheTable) {
    Bundle& bundle = Bundle::main();
    Device::current().preferredLanguages = {"ja"};
    bundle.addStrings("ja", {{"a", "one"}, {"b", "two"}});
    // A second add for the same language merges: new keys are added, and a repeated key takes the
    // later value.
    bundle.addStrings("ja", {{"b", "second"}, {"c", "three"}});
    EXPECT_EQ(bundle.localizedString("a"), "one");
    EXPECT_EQ(bundle.localizedString("b"), "second");
    EXPECT_EQ(bundle.localizedString("c"), "three");

    bundle.reset();
    EXPECT_EQ(bundle.localizedString("a"), "a");
}

}  // namespace
