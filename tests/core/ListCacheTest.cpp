/*
 * Checks ListCache, which maps a list type and a content kind of 0, 1 or 2 to a ListSource naming
 * the API address, an optional mode parameter, a freshness key in user defaults and a cache name,
 * then stores replies and reads them back only while fresh. The nine sources run as one
 * parameterized suite on the test clock, and ListCacheRules covers empty replies, future dates,
 * damaged files, region changes and unknown kinds.
 */
#include "core/ListCache.h"

#include <gtest/gtest.h>

#include "core/AppSettings.h"
#include "core/RegisteredDefaults.h"
#include "core/UVUtility.h"
#include "foundation/Date.h"
#include "foundation/Device.h"
#include "foundation/KeyedArchive.h"
#include "foundation/UserDefaults.h"
#include "support/SandboxFixture.h"

namespace {

// One expected source: contentsCheck picks the content kind and kindWord is the mode word that
// appears in the cache name.
struct ListCase {
    ListType type;
    int contentsCheck;
    const char* path;
    const char* mode;  // the `mode` parameter, or nullptr for none
    const char* freshnessKey;
    const char* kindWord;
};

// Category lists differ by path and send no mode; color and tag lists share a path and differ by
// mode.
const ListCase kLists[] = {
    {ListType::Category, 0, "/category/lists", nullptr, "CategoryListLastUPDATE", "icon"},
    {ListType::Category, 1, "/wp_category/lists", nullptr, "WP_CategoryListLastUPDATE", "wp"},
    {ListType::Category, 2, "/st_category/lists", nullptr, "ST_CategoryListLastUPDATE", "st"},
    {ListType::Color, 0, "/color/lists", "icon", "ColorListLastUPDATE", "icon"},
    {ListType::Color, 1, "/color/lists", "wp", "WP_ColorListLastUPDATE", "wp"},
    {ListType::Color, 2, "/color/lists", "st", "ST_ColorListLastUPDATE", "st"},
    {ListType::Tag, 0, "/tag/lists", "icon", "TagListLastUPDATE", "icon"},
    {ListType::Tag, 1, "/tag/lists", "wp", "WP_TagListLastUPDATE", "wp"},
    {ListType::Tag, 2, "/tag/lists", "st", "ST_TagListLastUPDATE", "st"},
};

// Lets gtest print a case by its freshness key.
void PrintTo(const ListCase& list, std::ostream* out) { *out << list.freshnessKey; }

// A two-entry reply, compared whole when read back.
const kit::Array kTwoEntries{kit::Dict{{"id", 3}, {"name", "Apps"}, {"count", 12}},
                             kit::Dict{{"id", 4}, {"name", "Web"}, {"count", 0}}};

class ListCacheTest : public support::SandboxTest, public ::testing::WithParamInterface<ListCase> {
protected:
    // Dereferences the optional source, which every kLists case has.
    ListSource source() const { return *ListCache::source(GetParam().type, GetParam().contentsCheck); }
};

TEST_P(ListCacheTest, NamesTheAddressParametersKeyAndCacheOfTheList) {
    const ListCase& list = GetParam();
    // KR gives region 2, which appears as locale_id=2 in the cache name.
    kit::Device::current().localeCountry = "KR";
    const ListSource s = source();
    const std::string address = AppSettings::shared().apiURL(list.path);
    EXPECT_EQ(s.address, address);
    if (list.mode)
        EXPECT_EQ(s.param, (kit::Dict{{"mode", list.mode}}));
    else
        EXPECT_FALSE(s.param);
    EXPECT_EQ(s.freshnessKey, list.freshnessKey);
    // The mode word and region are both joined with '?', even for category lists that send no
    // mode.
    EXPECT_EQ(s.cacheName, address + "?mode=" + list.kindWord + "?locale_id=2");
}

TEST_P(ListCacheTest, IsFreshForAnHourAfterAReply) {
    ListCache::store(source(), kTwoEntries);
    // 3600 seconds after storing, the lists are still fresh; half a second more makes them stale,
    // so the hour's end is included.
    kit::Clock::advance(3600);
    EXPECT_EQ(ListCache::freshLists(source()), kTwoEntries);
    kit::Clock::advance(0.5);
    EXPECT_FALSE(ListCache::freshLists(source()));
}

TEST_P(ListCacheTest, ReadsStaleOnAFirstLaunch) {
    // The icon keys are registered with 1970-01-01, the others are absent: both read stale, even
    // over a cache file that another installation left.
    kit::UserDefaults::standard().registerDefaults(registeredDefaults());
    // Writes the cache file directly, bypassing store, so no fresh date is recorded.
    UVUtility::saveCache(source().cacheName, kit::KeyedArchive::archive(kTwoEntries));
    EXPECT_FALSE(ListCache::freshLists(source()));
}

// Names each instance by its freshness key, so a failure shows which list broke.
INSTANTIATE_TEST_SUITE_P(NineLists, ListCacheTest, ::testing::ValuesIn(kLists), [](const auto& info) {
    return std::string(info.param.freshnessKey);
});

class ListCacheRules : public support::SandboxTest {};

// An empty reply is stored and dated, yet freshLists reports nothing, so the caller asks again.
TEST_F(ListCacheRules, AnEmptyReplyIsDatedButAsksAgain) {
    const ListSource source = *ListCache::source(ListType::Tag, 0);
    ASSERT_TRUE(ListCache::store(source, {}));
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("TagListLastUPDATE").asDate());
    EXPECT_FALSE(ListCache::freshLists(source));
}

TEST_F(ListCacheRules, ADateInTheFutureOrADamagedFileIsStale) {
    const ListSource source = *ListCache::source(ListType::Color, 1);
    ListCache::store(source, kTwoEntries);
    // A date ten seconds in the future reads stale, not fresh.
    kit::UserDefaults::standard().setObject(kit::Date::now().addingTimeInterval(10), source.freshnessKey);
    EXPECT_FALSE(ListCache::freshLists(source));

    ListCache::store(source, kTwoEntries);
    // With a valid date, an unreadable file or an archive of a dict instead of the array also
    // reads stale.
    UVUtility::saveCache(source.cacheName, kit::dataFromString("not an archive"));
    EXPECT_FALSE(ListCache::freshLists(source));
    UVUtility::saveCache(source.cacheName, kit::KeyedArchive::archive(kit::Dict{{"lists", kTwoEntries}}));
    EXPECT_FALSE(ListCache::freshLists(source));
}

TEST_F(ListCacheRules, ARegionChangeWithinTheHourAsksAgain) {
    ListCache::store(*ListCache::source(ListType::Category, 0), kTwoEntries);
    // Changing the country changes the cache name to locale_id=1, so the KR entry is not found.
    kit::Device::current().localeCountry = "JP";
    const ListSource japan = *ListCache::source(ListType::Category, 0);
    EXPECT_TRUE(japan.cacheName.ends_with("?mode=icon?locale_id=1"));
    EXPECT_FALSE(ListCache::freshLists(japan));
}

TEST_F(ListCacheRules, KnowsOnlyTheThreeContentKinds) {
    // Content kinds outside 0 to 2 give no source.
    EXPECT_FALSE(ListCache::source(ListType::Tag, 3));
    EXPECT_FALSE(ListCache::source(ListType::Category, -1));
}

}  // namespace
