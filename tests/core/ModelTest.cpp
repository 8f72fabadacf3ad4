/*
 * Checks how model records are built from lenient JSON replies, using GoogleTest. First come the
 * ReplyFields readers for integers, exact ids, text and lists. Then come the record factories for
 * icons, wallpapers, stamps, comments, news, users, apps and tags. Each record is built by a
 * static fromReply, which takes either a UVReplySource or an explicit list of reply keys. The
 * tests pin which keys each source reads, and that missing, null or mistyped values become 0, nil
 * or empty text. They also cover the converting and plain setters, the top menu's clearing, and
 * numbers beyond 32 bits. Tests share no state; the user tests run under the sandbox fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/LocaleHelpers.h"
#include "core/ReplyFields.h"
#include "core/UVAppli.h"
#include "core/UVComment.h"
#include "core/UVIcon.h"
#include "core/UVNews.h"
#include "core/UVStamp.h"
#include "core/UVTag.h"
#include "core/UVTopMenu.h"
#include "core/UVUser.h"
#include "core/UVWallpaper.h"
#include "foundation/Json.h"
#include "support/RowIds.h"
#include "support/SandboxFixture.h"

namespace {

using kit::Array;
using kit::Dict;
using kit::Value;

// ---- the lenient reading of one member

TEST(ReplyFields, ReadsIntegersFromNumbersAndNumericText) {
    // Each case pairs a member value with the integer it must read as. Numeric text parses like a
    // number and fractions drop toward zero ("1.9" gives 1, 7.8 gives 7). true reads 1, while
    // null, non-numeric text, arrays and objects read 0.
    const std::pair<Value, int> cases[] = {
        {12, 12}, {"12", 12}, {"1.9", 1}, {7.8, 7}, {true, 1}, {"-3", -3},
        {nullptr, 0}, {"abc", 0}, {Array{1}, 0}, {Dict{{"a", 1}}, 0},
    };
    // The streamed message is the compact JSON of the value, so a failure names its own case.
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(ReplyFields::integer(Dict{{"k", value}}, "k"), expected) << kit::json::write(value, false);
    // A missing key and a reply that is no object both read 0 rather than failing.
    EXPECT_EQ(ReplyFields::integer(Dict{}, "k"), 0);
    EXPECT_EQ(ReplyFields::integer(Value("not an object"), "k"), 0);
}

// Ids are read exactly: a reply's id that is no whole number within 64 bits, or is negative, is
// refused and reads as a missing id, never as the largest number or a truncated one.
TEST(ReplyFields, RefusesIdsThatAreNotExactlyAWholeNumber) {
    // Each case is raw JSON text, and an expected 0 means the value is refused.
    const struct {
        const char* json;
        std::int64_t expected;
    } cases[] = {
        {"12", 12},
        {"\"12\"", 12},
        {"9223372036854775807", 9223372036854775807},
        {"9223372036854775808", 0},   // 2^63
        {"18446744073709551617", 0},  // 2^64 + 1
        {"\"18446744073709551617\"", 0},
        {"-1", 0},
        {"1.5", 0},
        {"\"1.5\"", 0},
        {"\"abc\"", 0},
        {"\"12abc\"", 0},
        {"null", 0},
    };
    // The same JSON literal is used for both "id" and "user_id", so one case checks every id field
    // at once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // For the case "\"12\"" this builds {"id": "12", "user_id": "12"}, so quoted and bare
        // forms go through the real parser.
        const Value entry = kit::json::parse(std::string("{\"id\": ") + c.json + ", \"user_id\": " + c.json + "}");
        // ASSERT stops this case on a parse failure before any lookup runs on a value that is not
        // a dictionary.
        ASSERT_TRUE(entry.isDict());
        EXPECT_EQ(ReplyFields::id(entry, "id"), c.expected);
        // idValue gives an empty optional exactly for the refused cases, so a refusal is told
        // apart from a read; no case here sends an id of 0.
        EXPECT_EQ(ReplyFields::idValue(entry["id"]).has_value(), c.expected != 0);
        // A Feed icon reads both "id" and "user_id", so the refusal rule is checked on two fields
        // of one record.
        EXPECT_EQ(UVIcon::fromReply(entry, UVReplySource::Feed)->icon_id(), c.expected);
        EXPECT_EQ(UVIcon::fromReply(entry, UVReplySource::Feed)->user_id(), c.expected);
        // This UVUser::fromReply overload takes the names of the reply keys it should read.
        constexpr std::string_view userKeys[] = {"id"};
        EXPECT_EQ(UVUser::fromReply(entry, userKeys)->user_id(), c.expected);
        constexpr std::string_view appKeys[] = {"id"};
        EXPECT_EQ(UVAppli::fromReply(entry, appKeys)->appli_id(), c.expected);
        EXPECT_EQ(UVComment::fromReply(entry)->comment_id(), c.expected);
        EXPECT_EQ(UVTag::fromReply(entry)->tag_id(), c.expected);
    }
}

TEST(ReplyFields, ReadsTextOrNil) {
    // Numbers become text (12 gives "12"), while booleans, arrays, objects and null give nil.
    // Empty text stays "", distinct from nil.
    const std::pair<Value, UVText> cases[] = {
        {"cat", "cat"}, {"", ""}, {12, "12"}, {nullptr, std::nullopt}, {Array{"a"}, std::nullopt},
        {Dict{{"a", 1}}, std::nullopt}, {true, std::nullopt},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(ReplyFields::text(Dict{{"k", value}}, "k"), expected);
    EXPECT_EQ(ReplyFields::text(Dict{}, "k"), std::nullopt);
    // A reply that is an array rather than an object gives nil, like a missing key.
    EXPECT_EQ(ReplyFields::text(Value(Array{}), "k"), std::nullopt);
}

TEST(ReplyFields, ReadsListsOnlyFromArrays) {
    // A list comes back only when the member is an array, and its contents are kept as given,
    // mixed types included.
    const auto list = ReplyFields::list(Dict{{"k", Array{1, "2"}}}, "k");
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (Array{1, "2"}));
    EXPECT_FALSE(ReplyFields::list(Dict{{"k", nullptr}}, "k"));
    EXPECT_FALSE(ReplyFields::list(Dict{{"k", "x"}}, "k"));
    EXPECT_FALSE(ReplyFields::list(Dict{}, "k"));
}

// ---- icons, wallpapers and stamps

// A detail reply element carrying every key of the three kinds, numbers partly as text.
Dict detailEntry() {
    // Numbers are partly given as text so the records' numeric text parsing is checked too.
    // "comments" and the related_* keys wrap their lists in an inner object, as detail replies do.
    return Dict{
        {"id", "7"},
        {"name", "Cat"},
        {"user_id", 12},
        {"user_name", "ann"},
        {"user_image", "http://x/u.png"},
        {"image", "http://x/a.png"},
        {"description", "about"},
        {"downloads", "30"},
        {"count", 40},
        {"goods", "50"},
        {"category", "Animals"},
        {"category_id", 3},
        {"wp_category_id", 4},
        {"st_category_id", 5},
        {"color", "red"},
        {"color_id", "6"},
        {"is_gross", 1},
        {"is_good", "1"},
        {"is_open", 1},
        {"status", 3},
        {"tags", Array{Dict{{"id", 1}, {"name", "t"}}}},
        {"comments", Dict{{"comments", Array{Dict{{"id", 9}}}}}},
        {"thumbnail", "http://x/t.png"},
        {"img_height", "1136"},
        {"is_match", 1},
        {"approved", "2014-01-01 10:00:00"},
        {"related_wps", Dict{{"wps", Array{Dict{{"id", 21}, {"image", "w"}, {"img_height", 960}}, Dict{{"id", "22"}}}}}},
        {"related_icons", Dict{{"icons", Array{Dict{{"id", 31}, {"is_gross", 1}}}}}},
        {"related_sts", Dict{{"sts", Array{Dict{{"id", 41}, {"name", "s"}}}}}},
    };
}

// Checks the fields all three content kinds share, through the common UVContentRecord base. It
// also pins the key mapping noted beside some lines.
void expectSharedDetailFields(const UVContentRecord& r) {
    EXPECT_EQ(r.name(), "Cat");
    EXPECT_EQ(r.user_id(), 12);
    EXPECT_EQ(r.user_name(), "ann");
    EXPECT_EQ(r.user_image(), "http://x/u.png");
    EXPECT_EQ(r.dl_count(), 30);      // "downloads"
    EXPECT_EQ(r.access_count(), 40);  // "count"
    EXPECT_EQ(r.good_count(), 50);    // "goods"
    EXPECT_EQ(r.category_name(), "Animals");
    EXPECT_EQ(r.color_name(), "red");
    EXPECT_EQ(r.color_id(), 6);
    EXPECT_EQ(r.is_good(), 1);
    EXPECT_EQ(r.is_open(), 1);
    EXPECT_EQ(r.open_status(), 3);
    ASSERT_TRUE(r.tags());
    EXPECT_EQ((*r.tags())[0]["name"].stringValue(), "t");
    ASSERT_TRUE(r.comments());  // the list inside the "comments" object
    EXPECT_EQ((*r.comments())[0]["id"].intValue(), 9);
    // In a detail reply "comments" is the object holding the list, so no count is read from it;
    // the count comes from Feed replies.
    EXPECT_EQ(r.comment_count(), 0);
    EXPECT_EQ(r.date(), std::nullopt);  // "approved" is no detail key
}

TEST(ContentRecords, IconFromADetailReply) {
    // The Detail source reads every key of the shared set plus the icon's own ones.
    const auto icon = UVIcon::fromReply(detailEntry(), UVReplySource::Detail);
    expectSharedDetailFields(*icon);
    EXPECT_EQ(icon->icon_id(), 7);
    EXPECT_EQ(icon->icon_url(), "http://x/a.png");
    EXPECT_EQ(icon->icon_description(), "about");
    // One entry gives 3 here, 4 for a wallpaper and 5 for a stamp, since each kind reads its own
    // category key.
    EXPECT_EQ(icon->category_id(), 3);
    EXPECT_EQ(icon->is_gross(), 1);
    ASSERT_TRUE(icon->related_wps());
    ASSERT_EQ(icon->related_wps()->size(), 2u);
    // The second related wallpaper carries only a text id "22". array_index is its position in the
    // related list.
    const auto& wp = *(*icon->related_wps())[1];
    EXPECT_EQ(wp.wp_id(), 22);
    EXPECT_EQ(wp.array_index(), 1);
    // The first related wallpaper's height comes from its own numeric "img_height".
    EXPECT_EQ((*icon->related_wps())[0]->height(), 960);
    EXPECT_EQ(*icon->related_wp_ids(), (Array{21, "22"}));  // as the reply gives them
}

TEST(ContentRecords, WallpaperFromADetailReply) {
    const auto wp = UVWallpaper::fromReply(detailEntry(), UVReplySource::Detail);
    expectSharedDetailFields(*wp);
    EXPECT_EQ(wp->wp_id(), 7);
    EXPECT_EQ(wp->wp_url(), "http://x/a.png");
    EXPECT_EQ(wp->wp_description(), "about");
    EXPECT_EQ(wp->category_id(), 4);  // "wp_category_id"
    EXPECT_EQ(wp->thumbnail(), "http://x/t.png");
    // The height here comes from the text "1136" under "img_height".
    EXPECT_EQ(wp->height(), 1136);    // "img_height"
    EXPECT_EQ(wp->is_match(), 1);
    // A wallpaper's related icons keep their "is_gross" flag.
    ASSERT_EQ(wp->related_icons()->size(), 1u);
    EXPECT_EQ((*wp->related_icons())[0]->is_gross(), 1);
    EXPECT_EQ(*wp->related_icon_ids(), (Array{31}));
}

TEST(ContentRecords, StampFromADetailReply) {
    const auto st = UVStamp::fromReply(detailEntry(), UVReplySource::Detail);
    expectSharedDetailFields(*st);
    EXPECT_EQ(st->st_id(), 7);
    EXPECT_EQ(st->st_url(), "http://x/a.png");
    EXPECT_EQ(st->st_description(), "about");
    EXPECT_EQ(st->category_id(), 5);  // "st_category_id"
    // The stamp's thumbnail is nil even though the key is present, because stamps do not read it.
    EXPECT_EQ(st->thumbnail(), std::nullopt);
    ASSERT_EQ(st->related_sts()->size(), 1u);
    EXPECT_EQ((*st->related_sts())[0]->name(), "s");
    // Stamps fill their related list from "related_sts".
    EXPECT_EQ(*st->related_st_ids(), (Array{41}));
}

TEST(ContentRecords, EachSourceReadsItsOwnKeys) {
    // This replaces the "comments" object with the text "4", the form a Feed reply uses for a
    // comment count.
    Dict feed = detailEntry();
    feed.set("comments", "4");  // a count in feed replies
    struct Case {
        UVReplySource source;
        std::function<void(const UVIcon&)> check;
    };
    // Each lambda checks some fields its source reads and some it skips. Skipped fields keep their
    // defaults, 0 or nil.
    const Case cases[] = {
        {UVReplySource::List,
         [](const UVIcon& i) {
             EXPECT_EQ(i.icon_id(), 7);
             EXPECT_EQ(i.name(), "Cat");
             EXPECT_EQ(i.icon_url(), "http://x/a.png");
             EXPECT_EQ(i.is_gross(), 1);
             EXPECT_EQ(i.user_name(), std::nullopt);
             EXPECT_EQ(i.dl_count(), 0);
             // Under List the description is a plain field and stays nil. The Detail converting
             // fields turn nil into "" instead.
             EXPECT_EQ(i.icon_description(), std::nullopt);  // not read, so not ""
             EXPECT_EQ(i.comment_count(), 0);
         }},
        {UVReplySource::Ranking,
         [](const UVIcon& i) {
             EXPECT_EQ(i.user_name(), "ann");
             EXPECT_EQ(i.dl_count(), 30);
             // Ranking reads "user_name" and "downloads" but neither "user_id" nor "goods", so
             // those read 0.
             EXPECT_EQ(i.user_id(), 0);
             EXPECT_EQ(i.good_count(), 0);
         }},
        {UVReplySource::Feed,
         [](const UVIcon& i) {
             // Only Feed reads a date, and it takes it from "approved".
             EXPECT_EQ(i.date(), "2014-01-01 10:00:00");  // "approved"
             EXPECT_EQ(i.comment_count(), 4);
             // The text "4" is no object holding a list, so Feed gives no comments list.
             EXPECT_FALSE(i.comments());
             EXPECT_EQ(i.good_count(), 50);
             EXPECT_EQ(i.user_image(), "http://x/u.png");
             EXPECT_EQ(i.is_good(), 1);
             EXPECT_EQ(i.access_count(), 0);
             EXPECT_EQ(i.category_name(), std::nullopt);
             EXPECT_FALSE(i.related_wps());
         }},
    };
    for (const auto& c : cases) {
        // The enum class is cast so the trace can print the source.
        SCOPED_TRACE(static_cast<int>(c.source));
        c.check(*UVIcon::fromReply(feed, c.source));
    }
    const auto wp = UVWallpaper::fromReply(feed, UVReplySource::List);
    // A List wallpaper still reads its height.
    EXPECT_EQ(wp->height(), 1136);
    EXPECT_EQ(wp->thumbnail(), std::nullopt);  // detail only
    // Stamps read the Feed comment count the same way icons do.
    EXPECT_EQ(UVStamp::fromReply(feed, UVReplySource::Feed)->comment_count(), 4);
}

TEST(ContentRecords, OpenStatusOnlyForPublicItems) {
    // Each case is (is_open, status, expected open_status). status is kept only when is_open reads
    // 1, as a number or as text. An is_open of 0, null or 2 gives 0.
    const std::tuple<Value, Value, int> cases[] = {
        {1, 3, 3}, {"1", "2", 2}, {0, 3, 0}, {nullptr, 1, 0}, {2, 1, 0},
    };
    for (const auto& [isOpen, status, expected] : cases) {
        const Dict entry{{"is_open", isOpen}, {"status", status}};
        EXPECT_EQ(UVIcon::fromReply(entry, UVReplySource::Detail)->open_status(), expected);
        // The rule holds whatever order the keys are named in.
        constexpr std::string_view keys[] = {"status", "is_open"};
        // Here "status" is listed before "is_open", so the rule cannot depend on the order in
        // which keys are read.
        EXPECT_EQ(UVWallpaper::fromReply(entry, keys)->open_status(), expected);
    }
}

TEST(ContentRecords, MissingAndNullValuesGiveZeroNilOrEmptyText) {
    // The id, name and category are null, and is_gross is non-numeric text.
    const Dict entry{{"id", nullptr}, {"name", nullptr}, {"is_gross", "x"}, {"category", nullptr}};
    const auto detail = UVIcon::fromReply(entry, UVReplySource::Detail);
    EXPECT_EQ(detail->icon_id(), 0);
    EXPECT_EQ(detail->name(), std::nullopt);
    // "x" does not parse as a number, so is_gross reads 0.
    EXPECT_EQ(detail->is_gross(), 0);
    // Nil or absent values become "" here; "color" is not in the entry at all, yet color_name is
    // "" too.
    EXPECT_EQ(detail->icon_description(), "");  // the converting fields of a detail reply
    EXPECT_EQ(detail->category_name(), "");
    EXPECT_EQ(detail->color_name(), "");
    // user_name is a plain field, so it stays nil rather than "".
    EXPECT_EQ(detail->user_name(), std::nullopt);
    EXPECT_FALSE(detail->tags());
    EXPECT_FALSE(detail->comments());
    // A detail icon gets an empty related list even with no "related_wps" key, rather than no
    // list.
    ASSERT_TRUE(detail->related_wps());
    EXPECT_TRUE(detail->related_wps()->empty());
}

TEST(ContentRecords, HostileValuesNeverBreakTheRecord) {
    // Each reply here is no object: null, text, an array and a number.
    const Value hostile[] = {Value(), Value("text"), Value(Array{1, 2}), Value(3.5)};
    for (const auto& entry : hostile) {
        const auto st = UVStamp::fromReply(entry, UVReplySource::Detail);
        EXPECT_EQ(st->st_id(), 0);
        EXPECT_EQ(st->st_description(), "");
        // Even for a reply that is no object, the stamp's related list exists and is empty.
        EXPECT_TRUE(st->related_sts()->empty());
    }
    // Each key holds a wrong type inside an otherwise well-shaped structure: text tags, a text
    // comments list, and related entries that are no objects.
    const Dict odd{{"tags", "t"},
                   {"comments", Dict{{"comments", "none"}}},
                   {"related_wps", Dict{{"wps", Array{"junk", nullptr}}}}};
    const auto icon = UVIcon::fromReply(odd, UVReplySource::Detail);
    EXPECT_FALSE(icon->tags());
    EXPECT_FALSE(icon->comments());
    // Text inside the "comments" object gives neither a list nor a count.
    EXPECT_EQ(icon->comment_count(), 0);
    EXPECT_TRUE(icon->related_wps()->empty());  // no entry with a record id
    // The id list comes out empty as well, so it stays parallel to the related records.
    EXPECT_TRUE(icon->related_wp_ids()->empty());
}

TEST(ContentRecords, RelatedItemsAndTagsAreOnlyEntriesWithARecordIdOnePerId) {
    // The same rowids::entries() JSON is spliced in as the tags and as each of the three related
    // lists, so one fixture checks the filtering everywhere.
    const Value detail = kit::json::parse(R"({"tags": )" + rowids::entries() + R"(, "related_wps": {"wps": )" +
                                          rowids::entries() + R"(}, "related_icons": {"icons": )" +
                                          rowids::entries() + R"(}, "related_sts": {"sts": )" + rowids::entries() +
                                          "}}");
    ASSERT_TRUE(detail.isDict());
    // The ids are kept raw as the reply gives them: the text "007" stays text, not the number 7.
    const Array ids{"007", 5};  // as the reply gives them
    const auto icon = UVIcon::fromReply(detail, UVReplySource::Detail);
    ASSERT_TRUE(icon->tags());
    // Only two of the fixture's entries survive the filtering, and the tags keep their names in
    // reply order.
    ASSERT_EQ(icon->tags()->size(), 2u);
    EXPECT_EQ((*icon->tags())[0]["name"], Value(std::string(rowids::kFirstName)));
    EXPECT_EQ((*icon->tags())[1]["name"], Value(std::string(rowids::kSecondName)));
    ASSERT_EQ(icon->related_wps()->size(), 2u);
    EXPECT_EQ(*icon->related_wp_ids(), ids);
    // array_index equals the position shared by both lists, so it indexes related_wp_ids directly.
    for (int i = 0; i < 2; ++i) EXPECT_EQ((*icon->related_wps())[i]->array_index(), i);  // indexes the ids
    // The record's id is still read as a number, though the id list keeps the raw value.
    EXPECT_EQ((*icon->related_wps())[0]->wp_id(), rowids::kFirstId);
    EXPECT_EQ((*icon->related_wps())[1]->wp_id(), rowids::kSecondId);
    const auto wallpaper = UVWallpaper::fromReply(detail, UVReplySource::Detail);
    // Wallpapers and stamps filter their related lists the same way.
    EXPECT_EQ(*wallpaper->related_icon_ids(), ids);
    EXPECT_EQ((*wallpaper->related_icons())[1]->array_index(), 1);
    EXPECT_EQ(*UVStamp::fromReply(detail, UVReplySource::Detail)->related_st_ids(), ids);
}

// ---- setters

TEST(ConvertingSetters, StoreEmptyTextForNilAndNull) {
    // Each case names a setter for the trace and gives a lambda that stores a value on a fresh
    // record and reads it back.
    struct Case {
        const char* setter;
        std::function<UVText(UVText)> storeAndRead;
    };
    const Case cases[] = {
        {"setIconDescription", [](UVText v) { UVIcon r; r.setIconDescription(v); return r.icon_description(); }},
        {"setIconCategoryName", [](UVText v) { UVIcon r; r.setIconCategoryName(v); return r.category_name(); }},
        {"setIconColorName", [](UVText v) { UVIcon r; r.setIconColorName(v); return r.color_name(); }},
        {"setWPDescription", [](UVText v) { UVWallpaper r; r.setWPDescription(v); return r.wp_description(); }},
        {"setWPCategoryName", [](UVText v) { UVWallpaper r; r.setWPCategoryName(v); return r.category_name(); }},
        {"setWPColorName", [](UVText v) { UVWallpaper r; r.setWPColorName(v); return r.color_name(); }},
        {"setSTDescription", [](UVText v) { UVStamp r; r.setSTDescription(v); return r.st_description(); }},
        {"setSTCategoryName", [](UVText v) { UVStamp r; r.setSTCategoryName(v); return r.category_name(); }},
        {"setSTColorName", [](UVText v) { UVStamp r; r.setSTColorName(v); return r.color_name(); }},
        {"setNewsFromName", [](UVText v) { UVNews r; r.setNewsFromName(v); return r.from_name(); }},
        {"setNewsFromImage", [](UVText v) { UVNews r; r.setNewsFromImage(v); return r.from_image(); }},
        {"setNewsToName", [](UVText v) { UVNews r; r.setNewsToName(v); return r.to_name(); }},
        {"setNewsToImage", [](UVText v) { UVNews r; r.setNewsToImage(v); return r.to_image(); }},
        {"setUserDescription", [](UVText v) { UVUser r; r.setUserDescription(v); return r.description(); }},
        {"setURL", [](UVText v) { UVUser r; r.setURL(v); return r.homepage_url(); }},
        {"setUserMode", [](UVText v) { UVUser r; r.setUserMode(v); return r.mode(); }},
    };
    // This uses whatever text() returns for a JSON null, so the setters are checked against the
    // reader's real output.
    const UVText jsonNull = ReplyFields::text(Dict{{"k", nullptr}}, "k");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setter);
        // nil and JSON null both store as "", while real text is kept unchanged.
        EXPECT_EQ(c.storeAndRead(std::nullopt), "");
        EXPECT_EQ(c.storeAndRead(jsonNull), "");
        EXPECT_EQ(c.storeAndRead("text"), "text");
    }
}

TEST(PlainSetters, KeepWhatTheyAreGiven) {
    UVIcon icon;
    // setIcon_description is the plain setter. Unlike setIconDescription, it stores nil as nil and
    // overwrites the earlier "a".
    icon.setIcon_description("a");
    icon.setIcon_description(std::nullopt);
    EXPECT_EQ(icon.icon_description(), std::nullopt);

    UVUser user;
    auto icons = std::make_shared<std::vector<std::shared_ptr<UVIcon>>>();
    user.setNewIconsArray(icons);
    // The shared pointers compare equal, so the record holds the very list it was given.
    EXPECT_EQ(user.recommend_new_icons(), icons);  // the very list
    // Passing nullptr sets the list back to nil.
    user.setNewIconsArray(nullptr);
    EXPECT_FALSE(user.recommend_new_icons());
}

// ---- comments, news, users, apps, tags, menus

TEST(UVCommentFill, ReadsListEntriesAndTheirReplies) {
    // "num" maps to comment_num, and the "reply" object holds the user being replied to, with a
    // text user_id.
    const Dict entry{{"id", "5"},          {"num", 2},        {"user_id", 8}, {"user_name", "bo"},
                     {"user_image", "u"},  {"date", "2014-01-01 00:00:00"}, {"description", "nice"},
                     {"reply", Dict{{"user_name", "al"}, {"user_id", "3"}}}};
    const auto c = UVComment::fromReply(entry);
    EXPECT_EQ(c->comment_id(), 5);
    EXPECT_EQ(c->comment_num(), 2);
    EXPECT_EQ(c->user_id(), 8);
    EXPECT_EQ(c->user_name(), "bo");
    EXPECT_EQ(c->user_image(), "u");
    EXPECT_EQ(c->date(), "2014-01-01 00:00:00");
    EXPECT_EQ(c->description(), "nice");
    // The reply object here has a user, so the comment is marked a reply.
    EXPECT_EQ(c->is_reply(), 1);
    EXPECT_EQ(c->rep_user_name(), "al");
    EXPECT_EQ(c->rep_user_id(), 3);

    // An empty object, null and text give is_reply 0, while an object carrying a user_id gives 1.
    const std::pair<Value, int> replies[] = {{Dict{}, 0}, {nullptr, 0}, {"x", 0}, {Dict{{"user_id", 1}}, 1}};
    for (const auto& [reply, isReply] : replies)
        EXPECT_EQ(UVComment::fromReply(Dict{{"reply", reply}})->is_reply(), isReply);
}

TEST(UVNewsFill, ReadsTheTargetByType) {
    // The three targets have ids 1 to 3 and one-letter names, so each case can derive the expected
    // name from its id.
    const Dict icon{{"id", 1}, {"name", "i"}, {"image", "i.png"}, {"status", 2}, {"is_gross", 1}};
    const Dict wp{{"id", 2}, {"name", "w"}, {"image", "w.png"}, {"status", 3}, {"is_gross", 1}};
    const Dict st{{"id", 3}, {"name", "s"}, {"image", "s.png"}, {"status", 2}};
    // "type" picks which object is the target. Only icon-type news gives to_option 1, though the
    // wallpaper target carries the same is_gross.
    const std::tuple<const char*, int, int> cases[] = {
        // type, to_id, to_option
        {"icon_info", 1, 1}, {"good_info", 1, 1}, {"news", 1, 1}, {"follow_info", 1, 1},
        {"wp_info", 2, 0}, {"wp_good_info", 2, 0}, {"wp_comment_info", 2, 0}, {"wp_reply_info", 2, 0},
        {"st_info", 3, 0}, {"st_good_info", 3, 0}, {"st_comment_info", 3, 0}, {"st_reply_info", 3, 0},
    };
    for (const auto& [type, toId, toOption] : cases) {
        SCOPED_TRACE(type);
        // Each reply holds all three targets, so only "type" decides which one is read.
        const auto n = UVNews::fromReply(Dict{{"type", type}, {"icon", icon}, {"wp", wp}, {"st", st}});
        EXPECT_EQ(n->to_id(), toId);
        EXPECT_EQ(n->to_option(), toOption);
        // "iws"[toId - 1] picks the expected name: to_id 2 gives index 1, so "w".
        EXPECT_EQ(n->to_name(), std::string(1, "iws"[toId - 1]));
    }
    // The id and "is_read" are text, the sender comes from the "from" object, and "created" gives
    // the date.
    const auto full = UVNews::fromReply(Dict{{"type", "news"},
                                             {"id", "9"},
                                             {"from", Dict{{"id", 4}, {"name", "ann"}, {"image", "a.png"}}},
                                             {"created", "2014-01-01 00:00:00"},
                                             {"description", "hello"},
                                             {"url", "http://x"},
                                             {"is_read", "1"}});
    EXPECT_EQ(full->type(), "news");
    EXPECT_EQ(full->news_id(), 9);
    EXPECT_EQ(full->from_id(), 4);
    EXPECT_EQ(full->from_name(), "ann");
    EXPECT_EQ(full->from_image(), "a.png");
    EXPECT_EQ(full->date(), "2014-01-01 00:00:00");
    EXPECT_EQ(full->description(), "hello");
    EXPECT_EQ(full->url(), "http://x");
    EXPECT_EQ(full->is_read(), 1);
}

TEST(UVNewsFill, AMissingTargetOrSenderGivesZeroAndEmptyText) {
    // A follow_info reply with no "icon" target and a null sender.
    const auto n = UVNews::fromReply(Dict{{"type", "follow_info"}, {"from", nullptr}});
    // With no target, its id, status and option all read 0.
    EXPECT_EQ(n->to_id(), 0);
    EXPECT_EQ(n->status(), 0);
    EXPECT_EQ(n->to_option(), 0);
    EXPECT_EQ(n->to_name(), "");
    EXPECT_EQ(n->to_image(), "");
    EXPECT_EQ(n->from_name(), "");
    EXPECT_EQ(n->from_image(), "");
    // The target and sender names and images are converting fields that give "", but description
    // is a plain one.
    EXPECT_EQ(n->description(), std::nullopt);  // a plain field stays nil
}

// The user tests run under the sandbox fixture.
class UVUserFill : public support::SandboxTest {};

TEST_F(UVUserFill, ReadsTheKeysEachListNames) {
    const Dict entry{{"id", "3"},         {"user_id", 4},         {"name", "ann"},          {"user_name", "bo"},
                     {"image", "a.png"},  {"user_image", "b.png"}, {"follower_num", "10"}, {"is_follow", 1}};
    // Two key sets fill the same user fields from different reply keys. Here "id", "name" and
    // "image" feed user_id, user_name and image.
    constexpr std::string_view listKeys[] = {"id", "name", "image", "is_follow"};
    const auto listed = UVUser::fromReply(entry, listKeys);
    EXPECT_EQ(listed->user_id(), 3);
    EXPECT_EQ(listed->user_name(), "ann");
    EXPECT_EQ(listed->image(), "a.png");
    EXPECT_EQ(listed->is_follow(), 1);
    // "follower_num" is not in this list, so it reads 0 though present.
    EXPECT_EQ(listed->follower_num(), 0);

    // The ranking set reads the "user_"-prefixed keys into the same fields, plus the follower
    // count.
    constexpr std::string_view rankingKeys[] = {"user_id", "user_name", "user_image", "follower_num"};
    const auto ranked = UVUser::fromReply(entry, rankingKeys);
    EXPECT_EQ(ranked->user_id(), 4);
    EXPECT_EQ(ranked->user_name(), "bo");
    EXPECT_EQ(ranked->image(), "b.png");
    EXPECT_EQ(ranked->follower_num(), 10);
    EXPECT_EQ(ranked->is_follow(), 0);
}

TEST_F(UVUserFill, ReadsAProfile) {
    // A profile reply with a null description and no "url" key, and numbers partly given as text.
    const Dict result{{"gender_status", "2"}, {"country", "JP"},       {"description", nullptr},
                      {"homeimages", Array{Dict{{"id", 1}}}},          {"follow_num", 2},
                      {"icon_count", 3},      {"wp_count", "4"},       {"st_count", 5},
                      {"is_block", 1},        {"mailaddress", "a@b.c"}, {"good_num", 6}};
    constexpr std::string_view keys[] = {"gender_status", "country",    "description", "url",  "homeimages",
                                         "follow_num",    "icon_count", "wp_count",    "st_count", "is_block",
                                         "mailaddress",   "good_num"};
    const auto user = UVUser::fromReply(result, keys);
    EXPECT_EQ(user->gender_id(), 2);
    // The gender name is looked up in getGenderList() at the gender id. An id of 7 gives nil, as
    // checked below.
    EXPECT_EQ(user->gender_name(), getGenderList()[2]);
    EXPECT_EQ(user->country(), "JP");
    EXPECT_EQ(user->description(), "");   // converting
    // "url" is in the key list but missing from the reply, and the converting field gives "".
    EXPECT_EQ(user->homepage_url(), "");  // converting, key missing
    // The list under "homeimages" is kept, here with one entry.
    EXPECT_EQ(user->homeImages()->size(), 1u);
    EXPECT_EQ(user->follow_num(), 2);
    EXPECT_EQ(user->icon_count(), 3);
    EXPECT_EQ(user->wp_count(), 4);
    EXPECT_EQ(user->st_count(), 5);
    EXPECT_EQ(user->is_block(), 1);
    EXPECT_EQ(user->mail_adress(), "a@b.c");
    EXPECT_EQ(user->good_num(), 6);

    constexpr std::string_view genderKey[] = {"gender_status"};
    EXPECT_EQ(UVUser::fromReply(Dict{{"gender_status", 7}}, genderKey)->gender_name(), std::nullopt);
}

TEST_F(UVUserFill, ReadsARecommendedUsersNewestItems) {
    // A recommended user carries a mode plus arrays of its newest icons, wallpapers and stamps.
    const Dict entry{{"mode", "icon"},
                     {"icon", Array{Dict{{"id", 1}, {"image", "1.png"}, {"is_gross", 1}, {"name", "n"}}}},
                     {"wp", Array{Dict{{"id", "2"}, {"image", "2.png"}}}},
                     {"st", Array{Dict{{"id", 3}, {"image", "3.png"}}}}};
    constexpr std::string_view keys[] = {"mode", "icon", "wp", "st"};
    const auto user = UVUser::fromReply(entry, keys);
    EXPECT_EQ(user->mode(), "icon");
    const auto& icon = *(*user->recommend_new_icons())[0];
    EXPECT_EQ(icon.icon_id(), 1);
    EXPECT_EQ(icon.icon_url(), "1.png");
    EXPECT_EQ(icon.is_gross(), 1);
    // The nested icons read id, image and is_gross but not "name", which stays nil though present.
    EXPECT_EQ(icon.name(), std::nullopt);
    EXPECT_EQ((*user->recommend_new_wps())[0]->wp_url(), "2.png");
    EXPECT_EQ((*user->recommend_new_sts())[0]->st_id(), 3);

    constexpr std::string_view modeOnly[] = {"mode"};
    // mode is converting, so a null gives "".
    EXPECT_EQ(UVUser::fromReply(Dict{{"mode", nullptr}}, modeOnly)->mode(), "");
}

TEST(UVAppliFill, MapsTheReplyKeysToTheirFields) {
    // An app reply uses the target_*-prefixed keys, and numbers are given as text.
    const Dict entry{{"id", "12"},          {"target_id", "123456"}, {"asp_campaign_id", "c9"}, {"target_name", "App"},
                     {"name", "Own name"},  {"image", "i.png"},      {"urlschemes", Array{"app://"}},
                     {"target_description", "about"},                {"target_price", "0"},     {"currency", "JPY"},
                     {"click_url", "http://ad"},                     {"is_download", "1"},      {"link", "app://open"}};
    constexpr std::string_view keys[] = {"id",         "target_id",          "asp_campaign_id", "target_name", "name",
                                         "image",      "urlschemes",         "target_description", "target_price",
                                         "currency",   "click_url",          "is_download",     "link"};
    const auto app = UVAppli::fromReply(entry, keys);
    EXPECT_EQ(app->appli_id(), 12);
    // store_id keeps the text "123456", unlike the numeric appli_id.
    EXPECT_EQ(app->store_id(), "123456");
    EXPECT_EQ(app->campaign_id(), "c9");
    EXPECT_EQ(app->name(), "App");
    // With "target_name" listed, name() takes it, and name_real stays nil though "name" is listed
    // too.
    EXPECT_EQ(app->name_real(), std::nullopt);  // the list decides what "name" means
    EXPECT_EQ(app->image(), "i.png");
    EXPECT_EQ(*app->url_shemes(), (Array{"app://"}));
    EXPECT_EQ(app->comment(), "about");
    EXPECT_EQ(app->price(), "0");
    EXPECT_EQ(app->currency(), "JPY");
    EXPECT_EQ(app->appstore_url(), "http://ad");
    EXPECT_EQ(app->is_dl(), 1);
    EXPECT_EQ(app->urlscheme(), "app://open");

    // A second key set: "store_id" fills appli_id, "scheme" urlscheme, "schemes" url_shemes and
    // "description" comment.
    constexpr std::string_view storeKeys[] = {"store_id", "scheme", "schemes", "description", "price"};
    const auto own = UVAppli::fromReply(
        Dict{{"store_id", 44}, {"scheme", "s://"}, {"schemes", Array{"s://"}}, {"description", "d"}, {"price", 120}},
        storeKeys);
    EXPECT_EQ(own->appli_id(), 44);
    EXPECT_EQ(own->urlscheme(), "s://");
    EXPECT_EQ(own->url_shemes()->size(), 1u);
    EXPECT_EQ(own->comment(), "d");
    // The price is kept as text, so the number 120 becomes "120".
    EXPECT_EQ(own->price(), "120");
}

TEST(UVTagFill, ReadsAndPrintsItsFields) {
    const auto tag = UVTag::fromReply(Dict{{"id", "3"}, {"name", "cat"}, {"count", 12}});
    EXPECT_EQ(tag->tag_id(), 3);
    EXPECT_EQ(tag->count(), 12);
    // The description prints each field as name=value, joined by commas.
    EXPECT_EQ(tag->description(), "id=3,name=cat,count=12");
    // A default tag prints "(null)" for its nil name and 0 for its numbers.
    EXPECT_EQ(UVTag().description(), "id=0,name=(null),count=0");
}

TEST(UVTopMenuClear, EmptiesListsInPlaceAndLeavesNilListsNil) {
    UVTopMenu fresh;
    // Clearing a fresh menu sets the title to "" and leaves nil lists nil, creating none.
    fresh.clearAllData();
    EXPECT_EQ(fresh.title(), "");
    EXPECT_FALSE(fresh.contents());
    EXPECT_FALSE(fresh.id_arrays());
    EXPECT_FALSE(fresh.conditions());

    UVTopMenu menu;
    // The test keeps its own handles to the lists so it can see they were emptied in place.
    auto contents = std::make_shared<std::vector<kit::ObjectRef>>(1, std::make_shared<UVIcon>());
    auto ids = std::make_shared<Array>(Array{1});
    auto conditions = std::make_shared<Dict>(Dict{{"a", 1}});
    menu.setTitle("New");
    menu.setContents(contents);
    menu.setId_arrays(ids);
    menu.setConditions(conditions);
    menu.setKeyword("12");
    menu.clearAllData();
    EXPECT_EQ(menu.title(), "");
    // The menu still holds the same list, now empty, so every holder of it sees the clearing.
    EXPECT_EQ(menu.contents(), contents);
    EXPECT_TRUE(contents->empty());
    EXPECT_EQ(menu.id_arrays(), ids);
    EXPECT_TRUE(ids->empty());
    EXPECT_EQ(menu.conditions(), conditions);
    EXPECT_TRUE(conditions->empty());
    // clearAllData leaves the keyword as set.
    EXPECT_EQ(menu.keyword(), "12");
}

// ---- numbers of the wire beyond 32 bits

// Ids, counts and pages keep their value past 2^32, sent as JSON numbers or as decimal text; a
// flag or code held narrower refuses a number out of its range and reads 0, never a wrapped 1.
TEST_F(UVUserFill, IdsAndCountsBeyondThirtyTwoBitsKeepTheirValue) {
    // 4294967641 is 4294967296 + 345, so truncating it to 32 bits would read 345.
    constexpr std::int64_t kId = 4294967641;     // 2^32 + 345
    // 3000000000 is above 2147483647, the largest signed 32-bit value.
    constexpr std::int64_t kCount = 3000000000;  // above 2^31
    for (const char* form : {"number", "text"}) {
        SCOPED_TRACE(form);
        const bool asText = std::string(form) == "text";
        // big() gives either a JSON number or its decimal text, depending on the form being
        // tested.
        const auto big = [asText](std::int64_t n) { return asText ? Value(std::to_string(n)) : Value(n); };
        // Truncated to 32 bits, 4294967297 would read 1. The narrow flags must therefore read 0.
        const Value wrapped = big(4294967297);  // 2^32 + 1
        // The reply is written and parsed again, so every value passes through the JSON parser as
        // it would off the wire.
        const Value reply = kit::json::parse(kit::json::write(
            Dict{{"id", big(kId)},
                 {"user_id", big(kId)},
                 {"follower_num", big(kCount)},
                 {"follow_num", big(kCount)},
                 {"good_num", big(kCount)},
                 {"icon_count", big(kCount)},
                 {"goods", big(kCount)},
                 {"downloads", big(kCount)},
                 {"count", big(kCount)},
                 {"num", big(kCount)},
                 {"category_id", big(kId)},
                 {"is_follow", wrapped},
                 {"is_gross", wrapped},
                 {"gender_status", wrapped},
                 {"reply", Dict{{"user_id", big(kId)}}},
                 {"type", "icon_info"},
                 {"from", Dict{{"id", big(kId)}}},
                 {"icon", Dict{{"id", big(kId)}, {"status", wrapped}}}},
            false));
        ASSERT_TRUE(reply.isDict());
        constexpr std::string_view userKeys[] = {"id",         "follower_num", "follow_num",   "good_num",
                                                 "icon_count", "is_follow",    "gender_status"};
        const auto user = UVUser::fromReply(reply, userKeys);
        // Icons are also built from an explicit key list here.
        constexpr std::string_view iconKeys[] = {"id", "user_id", "goods", "downloads", "category_id", "is_gross"};
        const auto icon = UVIcon::fromReply(reply, iconKeys);
        // Comments, news and tags take no key list. With type "icon_info", the news reads its
        // target from "icon".
        const auto comment = UVComment::fromReply(reply);
        const auto news = UVNews::fromReply(reply);
        const auto tag = UVTag::fromReply(reply);
        // Each case is a label, the value read and the value expected.
        const std::tuple<const char*, std::int64_t, std::int64_t> cases[] = {
            {"user id", user->user_id(), kId},
            {"followers", user->follower_num(), kCount},
            {"followings", user->follow_num(), kCount},
            {"likes", user->good_num(), kCount},
            {"posted icons", user->icon_count(), kCount},
            {"follow flag", user->is_follow(), 0},
            {"gender", user->gender_id(), 0},
            {"icon id", icon->icon_id(), kId},
            {"poster id", icon->user_id(), kId},
            {"icon likes", icon->good_count(), kCount},
            {"icon downloads", icon->dl_count(), kCount},
            {"category id", icon->category_id(), kId},
            {"gloss flag", icon->is_gross(), 0},
            {"comment id", comment->comment_id(), kId},
            {"comment number", comment->comment_num(), kCount},
            {"commenter", comment->user_id(), kId},
            {"replied user", comment->rep_user_id(), kId},
            {"news id", news->news_id(), kId},
            {"news sender", news->from_id(), kId},
            {"news target", news->to_id(), kId},
            {"news status", news->status(), 0},
            {"tag id", tag->tag_id(), kId},
            {"tag count", tag->count(), kCount},
            {"reply integer", ReplyFields::integer(reply, "id"), kId},
        };
        // The label is streamed so a failing case names its field.
        for (const auto& [what, read, expected] : cases) EXPECT_EQ(read, expected) << what;
    }
}

}  // namespace
