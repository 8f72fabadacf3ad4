/*
 * Checks that the three top-page data holders for icons, wallpapers and stamps turn a server JSON
 * reply into banners, app rows, home captures, item menus, user rows and attention menus. Each
 * test builds a holder, passes a parsed value to setData and reads the result back through its
 * accessors, using item to downcast one row of a menu. The tests also cover the fixed menu titles
 * drawn from the bundle strings, containers that are kept and refilled across replies, replies
 * that are partial or of the wrong JSON types, and rows dropped for ids that are not exact. All of
 * them run under the sandbox fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TVLTopData.h"
#include "core/TVLTopSTData.h"
#include "core/TVLTopWPData.h"
#include "core/UVAppli.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "foundation/Bundle.h"
#include "foundation/Json.h"
#include "support/RowIds.h"
#include "support/SandboxFixture.h"

namespace {

using kit::Array;
using kit::Dict;
using kit::Value;

// Ids and flags come sometimes as numbers and sometimes as numeric text, with a null, a missing
// key and an unread key mixed in. The assertions therefore show which fields are converted and
// which are kept as given. The title test feeds this same reply to the wallpaper and stamp holders
// too.
const char* const kIconsReply = R"({"status": 1, "result": {
  "information": "Maintenance on Monday",
  "special": [
    {"id": "5", "position": 2, "image": "b0.png", "url": "tavelin://icon_detail?id=1", "target_id": "77"},
    {"id": 6, "position": 1, "image": "b1.png", "url": "http://example.com/", "target_id": null},
    {"id": 7, "position": 0, "image": "b2.png", "url": "http://example.com/2", "target_id": 78}
  ],
  "cpi": [{"target_id": "123456", "image": "c.png", "target_name": "App", "is_download": "1",
           "click_url": "http://ad.example/c", "asp_campaign_id": "c1", "target_price": "0"}],
  "home_image": [{"user_id": "44", "image": "h.png", "id": 9}],
  "new": [{"id": 1, "name": "a", "image": "1.png", "is_gross": 1, "user_id": 70},
          {"id": "2", "name": "b", "image": "2.png", "is_gross": "0"}],
  "ranking": [{"id": 3, "name": "c", "image": "3.png", "is_gross": "1"}],
  "user": [{"id": "8", "name": "ann", "image": "u.png", "description": "not read"}],
  "attention": [
    {"attention": {"id": 12, "title": "Cats"}, "condition": {"category_id": "3"},
     "icons": [{"id": 4, "user_id": 71}, {"id": 5}]},
    {"attention": {"id": "13", "title": "Dogs"}, "icons": [{"id": 6, "image": "6.png"}]}
  ]
}})";

// A reply that is not a JSON dictionary fails the current test without stopping it, and the value
// is still returned so setData can be driven with it.
Value parse(const char* text) {
    Value value = kit::json::parse(text);
    EXPECT_TRUE(value.isDict()) << text;
    return value;
}

// Gives a null pointer when row i is not an R, so callers that dereference first ASSERT_TRUE. at()
// throws when i is out of range.
template <class R>
std::shared_ptr<R> item(const std::shared_ptr<UVTopMenu>& menu, std::size_t i) {
    return std::dynamic_pointer_cast<R>(menu->contents()->at(i));
}

class TopData : public support::SandboxTest {};

// Banner 0 has "position" 2 but index 0: the index counts places in the "special" array. target_id
// is kept as the raw Value, so "77" stays text, 78 stays a number and null stays null.
TEST_F(TopData, IconsPageReadsEverySection) {
    auto data = std::make_shared<TVLTopData>();
    data->setData(parse(kIconsReply));

    EXPECT_EQ(data->infomationText(), "Maintenance on Monday");

    const auto& banners = *data->specialBannerDataArray();
    ASSERT_EQ(banners.size(), 3u);
    EXPECT_EQ(banners[0]->identifier(), 5);
    EXPECT_EQ(banners[0]->position(), 2);
    EXPECT_EQ(banners[0]->index(), 0);  // its place, not its "position"
    EXPECT_EQ(banners[0]->imageUrl(), "b0.png");
    EXPECT_EQ(banners[0]->url(), "tavelin://icon_detail?id=1");
    EXPECT_EQ(banners[0]->target_id(), Value("77"));  // unconverted
    EXPECT_TRUE(banners[1]->target_id().isNull());
    EXPECT_EQ(banners[2]->index(), 2);
    EXPECT_EQ(banners[2]->target_id(), Value(78));

    const auto app = item<UVAppli>(data->CPIData(), 0);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->store_id(), "123456");
    EXPECT_EQ(app->image(), "c.png");
    EXPECT_EQ(app->name(), "App");
    // The reply's text "1" reads as the number 1 here.
    EXPECT_EQ(app->is_dl(), 1);
    EXPECT_EQ(app->appstore_url(), "http://ad.example/c");
    EXPECT_EQ(app->campaign_id(), "c1");
    // The reply's price "0" comes back as no price.
    EXPECT_EQ(app->price(), std::nullopt);

    const auto home = item<UVWallpaper>(data->homeImageData(), 0);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->wp_id(), 44);  // the user whose page a tap opens
    EXPECT_EQ(home->wp_url(), "h.png");

    const auto& fresh = data->freshIconData();
    ASSERT_EQ(fresh->contents()->size(), 2u);
    const auto second = item<UVIcon>(fresh, 1);
    // The id "2" arrives as text and is read as the number 2.
    EXPECT_EQ(second->icon_id(), 2);
    EXPECT_EQ(second->name(), "b");
    EXPECT_EQ(second->icon_url(), "2.png");
    EXPECT_EQ(second->array_index(), 1);
    // The fresh item's numeric 1 and the ranking item's text "1" both read as is_gross 1.
    EXPECT_EQ(item<UVIcon>(fresh, 0)->is_gross(), 1);
    EXPECT_EQ(item<UVIcon>(fresh, 0)->user_id(), 0);  // not an item key of this page
    EXPECT_EQ(*fresh->id_arrays(), (Array{1, "2"}));  // as the reply gives them
    EXPECT_EQ(item<UVIcon>(data->popularIconData(), 0)->is_gross(), 1);
    EXPECT_EQ(*data->popularIconData()->id_arrays(), (Array{3}));

    const auto& users = *data->popularUserArray();
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]->user_id(), 8);
    EXPECT_EQ(users[0]->user_name(), "ann");
    EXPECT_EQ(users[0]->image(), "u.png");
    EXPECT_EQ(users[0]->description(), std::nullopt);

    const auto& attention = *data->attentionDataArray();
    ASSERT_EQ(attention.size(), 2u);
    EXPECT_EQ(attention[0]->title(), "Cats");
    // Each attention menu is keyed by a fixed type and by its attention id turned into text, so 12
    // becomes "12". conditions holds the "condition" dictionary when it is there and is null when
    // it is absent.
    EXPECT_EQ(attention[0]->keyword_type(), "attention_id");
    EXPECT_EQ(attention[0]->keyword(), "12");
    EXPECT_EQ(*attention[0]->conditions(), (Dict{{"category_id", "3"}}));
    // An attention item's "user_id" of 71 shows up as 0 on this icons page.
    EXPECT_EQ(item<UVIcon>(attention[0], 0)->user_id(), 0);
    EXPECT_EQ(attention[1]->keyword(), "13");  // numeric text reads the same
    EXPECT_FALSE(attention[1]->conditions());
    const auto dog = item<UVIcon>(attention[1], 0);
    EXPECT_EQ(dog->array_index(), 0);  // counted within its own entry
    EXPECT_EQ(dog->icon_url(), "6.png");
    EXPECT_EQ(*attention[1]->id_arrays(), (Array{6}));
}

// Only "New Icons" and "Popular Stamp" get translations here, so every other title shows its key
// unchanged. Round 0 checks the titles right after construction. Round 1 checks them after a
// reply, so setData must leave the titles alone. The wallpaper and stamp holders still get the
// icons reply, which has none of their item keys.
TEST_F(TopData, FixedTitlesComeFromTheStringsAfterInitAndEveryReply) {
    kit::Bundle::main().addStrings("en", {{"New Icons", "Fresh icons"}, {"Popular Stamp", "Top stamps"}});
    auto icons = std::make_shared<TVLTopData>();
    auto wps = std::make_shared<TVLTopWPData>();
    auto sts = std::make_shared<TVLTopSTData>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(icons->freshIconData()->title(), "Fresh icons");
        EXPECT_EQ(icons->popularIconData()->title(), "Popular icons");
        EXPECT_EQ(icons->CPIData()->title(), "Recommended application");
        EXPECT_EQ(icons->homeImageData()->title(), "Popular Home screen");
        EXPECT_EQ(wps->freshWallpaperData()->title(), "New wallpapers");
        EXPECT_EQ(wps->popularWallpaperData()->title(), "Popular wallpapers");
        EXPECT_EQ(sts->freshStampData()->title(), "New Stamp");
        EXPECT_EQ(sts->popularStampData()->title(), "Top stamps");
        icons->setData(parse(kIconsReply));
        wps->setData(parse(kIconsReply));
        sts->setData(parse(kIconsReply));
    }
}

// The pointers taken before the second reply must see that reply's effects. Sections the new reply
// lacks come out empty, and the information text becomes "".
TEST_F(TopData, ANewReplyLeavesNothingOfTheLastBehind) {
    auto data = std::make_shared<TVLTopData>();
    data->setData(parse(kIconsReply));
    const auto oldContents = data->freshIconData()->contents();
    const auto oldIds = data->freshIconData()->id_arrays();
    const auto banners = data->specialBannerDataArray();
    ASSERT_EQ(oldContents->size(), 2u);

    // Only "new" and "special" are present, each with a single entry.
    data->setData(parse(R"({"status": 1, "result": {"new": [{"id": 9}], "special": [{"id": 1}]}})"));

    EXPECT_TRUE(oldContents->empty());  // emptied in place for whoever still holds them
    EXPECT_TRUE(oldIds->empty());
    ASSERT_EQ(data->freshIconData()->contents()->size(), 1u);
    EXPECT_EQ(item<UVIcon>(data->freshIconData(), 0)->icon_id(), 9);
    // The banner list is the same shared object as before, not a new one.
    EXPECT_EQ(data->specialBannerDataArray(), banners);  // the same list, refilled
    EXPECT_EQ(banners->size(), 1u);
    EXPECT_TRUE(data->attentionDataArray()->empty());
    EXPECT_TRUE(data->popularUserArray()->empty());
    EXPECT_TRUE(data->CPIData()->contents()->empty());
    EXPECT_TRUE(data->popularIconData()->contents()->empty());
    EXPECT_EQ(data->infomationText(), "");
}

// Each reply lacks a section or gives it with the wrong JSON type: a string, a number, a
// dictionary where a list belongs, or null. Every section must then come out empty without an
// error. No strings are added in this test, so the fresh title shows its key.
TEST_F(TopData, PartialAndHostileRepliesGiveEmptySections) {
    const char* const replies[] = {
        R"({})",
        R"({"status": 1})",
        R"({"status": 1, "result": "none"})",
        R"({"status": 1, "result": {"information": null}})",
        R"({"status": 1, "result": {"information": ["x"], "special": {"id": 1}, "cpi": "x", "home_image": 3,
            "new": {"id": 1}, "ranking": null, "user": "ann", "attention": {"icons": []}}})",
    };
    // A fresh holder is built for each reply, so one reply's state cannot leak into the next.
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        auto data = std::make_shared<TVLTopData>();
        data->setData(parse(reply));
        EXPECT_EQ(data->infomationText(), "");
        EXPECT_TRUE(data->specialBannerDataArray()->empty());
        EXPECT_TRUE(data->CPIData()->contents()->empty());
        EXPECT_TRUE(data->homeImageData()->contents()->empty());
        EXPECT_TRUE(data->freshIconData()->contents()->empty());
        EXPECT_TRUE(data->freshIconData()->id_arrays()->empty());
        EXPECT_TRUE(data->popularIconData()->contents()->empty());
        EXPECT_TRUE(data->popularUserArray()->empty());
        EXPECT_TRUE(data->attentionDataArray()->empty());
        EXPECT_EQ(data->freshIconData()->title(), "New Icons");
    }
    auto data = std::make_shared<TVLTopData>();
    // A top-level array has no sections, and the holder must still end up empty rather than fail.
    data->setData(Value(Array{1, 2}));  // not even a dictionary
    EXPECT_TRUE(data->freshIconData()->contents()->empty());
}

// rowids::entries builds the reply lists. Only rows whose ids are taken become rows, while the id
// list keeps each id as the reply wrote it, "007" as text and 5 as a number. A non-dictionary
// attention entry "x" still gives a menu, and a string banner "z" still gives one banner with no
// url.
TEST_F(TopData, AnItemAppOrCaptureWithoutAnExactIdMakesNoRow) {
    using rowids::entries;
    auto data = std::make_shared<TVLTopData>();
    data->setData(parse(("{\"result\": {\"new\": " + entries() + ", \"cpi\": " + entries("target_id") +
                         ", \"home_image\": " + entries("user_id") + ", \"attention\": [\"x\", {\"icons\": " +
                         entries() + R"(}], "special": ["z"]}})")
                            .c_str()));
    const Array ids{"007", 5};  // as the reply gives them
    // The same checks run on the fresh menu and on the second attention menu. The first attention
    // menu comes from the "x" entry.
    for (const auto& menu : {data->freshIconData(), data->attentionDataArray()->at(1)}) {
        ASSERT_EQ(menu->contents()->size(), 2u);
        EXPECT_EQ(*menu->id_arrays(), ids);
        EXPECT_EQ(item<UVIcon>(menu, 0)->icon_id(), rowids::kFirstId);
        EXPECT_EQ(item<UVIcon>(menu, 1)->icon_id(), rowids::kSecondId);
        EXPECT_EQ(item<UVIcon>(menu, 1)->array_index(), 1);  // its place among the rows: indexes the ids
    }
    const auto& apps = *data->CPIData()->contents();
    ASSERT_EQ(apps.size(), 2u);
    // App rows keep their store id as text, so "007" keeps its leading zeros and 5 becomes "5".
    EXPECT_EQ(item<UVAppli>(data->CPIData(), 0)->store_id(), "007");
    EXPECT_EQ(item<UVAppli>(data->CPIData(), 1)->store_id(), "5");
    // A capture opens its user's page: one user's captures are all shown, one without a user none.
    std::vector<std::int64_t> captureUsers;
    for (std::size_t i = 0; i < data->homeImageData()->contents()->size(); ++i)
        captureUsers.push_back(item<UVWallpaper>(data->homeImageData(), i)->wp_id());
    EXPECT_EQ(captureUsers, (std::vector<std::int64_t>{7, 7, 7, 7, 5}));

    const auto& attention = *data->attentionDataArray();
    ASSERT_EQ(attention.size(), 2u);  // a menu is no row: kept, whatever its entry
    EXPECT_EQ(attention[0]->keyword(), std::nullopt);  // its id was refused: no list to ask for
    EXPECT_EQ(attention[0]->title(), std::nullopt);
    ASSERT_EQ(data->specialBannerDataArray()->size(), 1u);
    EXPECT_EQ(data->specialBannerDataArray()->at(0)->url(), std::nullopt);
}

// The wallpaper holder reads "is_match" and "img_height", where "1136" as text becomes 1136.
// Attention items come from "wps", and the "icons" list beside it is ignored. The "cpi" and "user"
// keys are given but nothing here reads them back.
TEST_F(TopData, WallpapersPageReadsItsItemKeys) {
    auto data = std::make_shared<TVLTopWPData>();
    data->setData(parse(R"({"result": {"information": "wp",
        "new": [{"id": 1, "name": "a", "image": "1.png", "is_match": 1, "img_height": "1136", "user_id": 5}],
        "ranking": [{"id": 2, "is_gross": 1}],
        "attention": [{"attention": {"id": 3, "title": "Sky"},
                       "wps": [{"id": 4, "user_id": "6", "img_height": 960}], "icons": [{"id": 99}]}],
        "cpi": [{"target_id": "1"}], "user": [{"id": 1}]}})"));
    EXPECT_EQ(data->infomationText(), "wp");
    const auto wp = item<UVWallpaper>(data->freshWallpaperData(), 0);
    ASSERT_TRUE(wp);
    EXPECT_EQ(wp->wp_id(), 1);
    EXPECT_EQ(wp->name(), "a");
    EXPECT_EQ(wp->wp_url(), "1.png");
    EXPECT_EQ(wp->is_match(), 1);
    // The text "1136" reads as the number 1136.
    EXPECT_EQ(wp->height(), 1136);
    EXPECT_EQ(wp->user_id(), 0);  // only attention items read "user_id"
    EXPECT_EQ(item<UVWallpaper>(data->popularWallpaperData(), 0)->wp_id(), 2);
    const auto& attention = *data->attentionDataArray();
    ASSERT_EQ(attention.size(), 1u);
    ASSERT_EQ(attention[0]->contents()->size(), 1u);  // the items are under "wps"
    const auto sky = item<UVWallpaper>(attention[0], 0);
    EXPECT_EQ(sky->wp_id(), 4);
    EXPECT_EQ(sky->user_id(), 6);
    EXPECT_EQ(sky->height(), 960);
    EXPECT_EQ(attention[0]->keyword(), "3");
}

// The stamp holder takes attention items from "sts". The id "1" reads as the number 1 on the row,
// while the id list keeps it as the text "1".
TEST_F(TopData, StampsPageReadsItsItemKeys) {
    auto data = std::make_shared<TVLTopSTData>();
    data->setData(parse(R"({"result": {
        "new": [{"id": "1", "name": "a", "image": "1.png", "user_id": 5}, {"id": 2}],
        "ranking": [{"id": 3}],
        "attention": [{"attention": {"id": "8", "title": "Love"}, "sts": [{"id": 4, "user_id": 6}]}]}})"));
    const auto first = item<UVStamp>(data->freshStampData(), 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->st_id(), 1);
    EXPECT_EQ(first->name(), "a");
    EXPECT_EQ(first->st_url(), "1.png");
    EXPECT_EQ(first->user_id(), 0);
    EXPECT_EQ(item<UVStamp>(data->freshStampData(), 1)->array_index(), 1);
    EXPECT_EQ(*data->freshStampData()->id_arrays(), (Array{"1", 2}));
    EXPECT_EQ(item<UVStamp>(data->popularStampData(), 0)->st_id(), 3);
    const auto love = item<UVStamp>((*data->attentionDataArray())[0], 0);
    EXPECT_EQ(love->st_id(), 4);
    EXPECT_EQ(love->user_id(), 6);
    EXPECT_EQ(love->array_index(), 0);
}

}  // namespace
