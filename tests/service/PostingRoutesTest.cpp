/*
 * Drives the local service's posting routes through the fixture: the lists of categories, colours
 * and tags, the signed-in user's review status, creating and modifying icons, stamps and
 * wallpapers, and adding and searching tags. Each test posts form fields, checks the JSON reply's
 * status, and then reads back the rows in the store that the service writes to. The fixture's
 * helpers bundle the reply check with the queries that read a created item back with its details
 * and tags.
 */
#include <gtest/gtest.h>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "foundation/Json.h"
#include "ui/Image.h"

namespace servicetest {
namespace {


// Each helper that reads rows opens the store anew through the fixture, rather than holding one
// store for the whole test.
class PostingRoutes : public LocalServiceTest {
protected:
    // Expects status 1 and puts the path and the whole reply in the failure message; the reply is
    // returned either way, so a caller can read its result.
    kit::Value ok(const std::string& path, const kit::Dict& params = {}) {
        const kit::Value reply = post(path, params).json();
        EXPECT_EQ(reply["status"].intValue(), 1) << path << " " << kit::json::write(reply);
        return reply;
    }
    // One item's row with its description from item_details, NULL when there is no details row
    // because of the LEFT JOIN, and its tags as a comma list sorted by id, so tags sent as
    // "12,7,30" read back as "7,12,30".
    kit::Dict icon(long long id) {
        auto store = openStore();
        kit::Dict row = store->queryRow(
            "SELECT i.user_id, i.name, i.image, i.category_id, i.color_id, i.is_gross, i.is_open, d.description,"
            " (SELECT group_concat(tag_id) FROM (SELECT tag_id FROM item_tags WHERE item_id = i.id ORDER BY tag_id))"
            " AS tags FROM items i LEFT JOIN item_details d ON d.item_id = i.id WHERE i.id = ?",
            {id});
        return row;
    }
    // The most recent icon is the one with the highest id of kind 'icon', so tests call this right
    // after a create.
    long long newestIcon() {
        auto store = openStore();
        return store->queryRow("SELECT MAX(id) AS id FROM items WHERE kind = 'icon'")["id"].integerValue();
    }
    // A one-colour square; 144 is the side a created icon is served at, and the refusals pass 1024
    // as too large.
    static std::shared_ptr<const kit::Image> picture(int side = 144) {
        return kit::Image::filled(side, side, 0x3B7DD8FF);
    }
};

// Each kind's category list has four entries, the first with a positive count, and icons and
// wallpapers do not share their first category.
TEST_F(PostingRoutes, ListsCategoriesColoursAndFortyFiveTagsOfEachKind) {
    for (const char* path : {"/category/lists", "/wp_category/lists", "/st_category/lists"}) {
        const kit::Value lists = ok(path)["result"]["lists"];
        ASSERT_EQ(lists.count(), 4u) << path;
        EXPECT_GT(lists[0]["count"].intValue(), 0) << path;
    }
    EXPECT_NE(ok("/category/lists")["result"]["lists"][0]["id"], ok("/wp_category/lists")["result"]["lists"][0]["id"]);
    // Colours and tags are asked for each mode; 45 tags come back, and the count of the first is
    // no lower than the count of the last.
    for (const char* mode : {"icon", "wp", "st"}) {
        EXPECT_EQ(ok("/color/lists", {{"mode", mode}})["result"]["lists"].count(), 8u) << mode;
        const kit::Value tags = ok("/tag/lists", {{"mode", mode}})["result"];
        EXPECT_EQ(tags["lists"].count(), 45u) << mode;
        EXPECT_EQ(tags["count"].intValue(), 45) << mode;
        EXPECT_GE(tags["lists"][0]["count"].intValue(), tags["lists"][44]["count"].intValue()) << mode;
    }
    // A missing mode, an unknown one and a number in place of the string are each refused with a
    // message.
    for (const kit::Dict& bad : {kit::Dict{}, kit::Dict{{"mode", "wallpaper"}}, kit::Dict{{"mode", 1}}}) {
        const kit::Value reply = post("/tag/lists", bad).json();
        EXPECT_EQ(reply["status"].intValue(), 0) << kit::json::write(bad);
        EXPECT_FALSE(reply["message"][0].stringValue().empty());
    }
}

// Without a sign-in the route refuses; each sample user then reports its own status word.
TEST_F(PostingRoutes, TellsTheSignedInUsersReviewStatus) {
    EXPECT_EQ(post("/user/show_status").json()["status"].intValue(), 0);
    const struct {
        long long user;
        const char* status;
    } users[] = {{kDemo, "standard"}, {3, "beginner"}, {4, "wait"}, {5, "premium"}};
    for (const auto& [user, status] : users) {
        signIn(user);
        EXPECT_EQ(ok("/user/show_status")["result"]["user_status"].stringValue(), status);
    }
}

TEST_F(PostingRoutes, CreatesAnIconWithItsPictureAndChoices) {
    signIn(kDemo);
    // The flags go as strings and the tags as an unordered comma list; a number for is_gross is
    // refused in the test below.
    ok("/icon/create", {{"name", "Blue Phone"}, {"image", kit::Value(picture())}, {"is_gross", "1"}, {"is_open", "0"},
                        {"description", "For calls"}, {"category_id", "1"}, {"color_id", "5"}, {"tags", "12,7,30"}});
    const long long id = newestIcon();
    const kit::Dict row = icon(id);
    EXPECT_EQ(row["user_id"].integerValue(), kDemo);
    EXPECT_EQ(row["name"].stringValue(), "Blue Phone");
    EXPECT_EQ(row["description"].stringValue(), "For calls");
    EXPECT_EQ(row["category_id"].integerValue(), 1);
    EXPECT_EQ(row["color_id"].integerValue(), 5);
    EXPECT_EQ(row["is_gross"].integerValue(), 1);
    EXPECT_EQ(row["is_open"].integerValue(), 0);
    EXPECT_EQ(row["tags"].stringValue(), "7,12,30");
    // The stored image name is served under /img/, and the decoded picture keeps the 144 side it
    // was posted with.
    const Answer served = get("/img/" + row["image"].stringValue());
    EXPECT_EQ(served.httpStatus, 200);
    auto image = kit::Image::imageWithData(served.body);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 144);
}

TEST_F(PostingRoutes, RefusesWhatIsNotAnIconOfItsOwn) {
    const kit::Dict good{{"name", "Blue"}, {"image", kit::Value(picture())}, {"is_gross", "0"}, {"is_open", "1"}};
    EXPECT_EQ(post("/icon/create", good).json()["status"].intValue(), 0);  // not signed in
    signIn(kDemo);
    // A copy of the good fields with one value changed, so each case differs from an accepted post
    // in one way only.
    const auto with = [&](const char* key, kit::Value value) {
        kit::Dict params = good;
        params.set(key, std::move(value));
        return params;
    };
    // Each case breaks one rule: no picture, one too large, a name empty or past 20 characters, a
    // description past 100, a wallpaper category, an unknown colour, junk in the tag list, or a
    // flag sent as a number.
    const struct {
        const char* name;
        kit::Dict params;
    } cases[] = {
        {"no picture", with("image", kit::Value())},
        {"a picture too large", with("image", kit::Value(picture(1024)))},
        {"an empty name", with("name", "")},
        {"a name of 21 characters", with("name", std::string(21, 'a'))},
        {"an explanation of 101 characters", with("description", std::string(101, 'a'))},
        {"a category of wallpapers", with("category_id", "5")},
        {"an unknown colour", with("color_id", "999")},
        {"a tag list with junk", with("tags", "1,x")},
        {"gloss as a number", with("is_gross", 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Value reply = post("/icon/create", c.params).json();
        EXPECT_EQ(reply["status"].intValue(), 0);
        EXPECT_FALSE(reply["message"][0].stringValue().empty());
    }
    // Twenty characters of two UTF-16 units each are too many; twenty of one are not.
    EXPECT_EQ(post("/icon/create", with("name", std::string("😀") + std::string(19, 'a'))).json()["status"].intValue(), 0);
    // é is a single UTF-16 unit, so this 20-character name is accepted even though é takes two
    // bytes in UTF-8.
    ok("/icon/create", with("name", std::string("é") + std::string(19, 'a')));
}

// A modify replaces the whole item, so the category and description it leaves out are cleared
// rather than kept.
TEST_F(PostingRoutes, ModifiesOnlyTheOwnersIconAndClearsWhatIsLeftOut) {
    signIn(kDemo);
    ok("/icon/create", {{"name", "Mine"}, {"image", kit::Value(picture())}, {"is_gross", "0"}, {"is_open", "0"},
                        {"category_id", "1"}, {"tags", "1,2"}, {"description", "old"}});
    const std::string id = std::to_string(newestIcon());
    ok("/icon/modify", {{"target_icon_id", id}, {"name", "Renamed"}, {"is_gross", "1"}, {"is_open", "1"}, {"tags", "3"}});
    const kit::Dict row = icon(newestIcon());
    EXPECT_EQ(row["name"].stringValue(), "Renamed");
    EXPECT_TRUE(row["category_id"].isNull());
    EXPECT_EQ(row["description"].stringValue(), "");
    EXPECT_EQ(row["tags"].stringValue(), "3");
    EXPECT_EQ(row["is_open"].integerValue(), 1);

    // Another user's modify is refused with a message, and the name stays as it was.
    signIn(kAki);
    const kit::Value refused =
        post("/icon/modify", {{"target_icon_id", id}, {"name", "Theirs"}, {"is_gross", "0"}, {"is_open", "0"}}).json();
    EXPECT_EQ(refused["status"].intValue(), 0);
    EXPECT_FALSE(refused["message"][0].stringValue().empty());
    EXPECT_EQ(icon(newestIcon())["name"].stringValue(), "Renamed");
    // An id from the sample data is refused to this user as well.
    EXPECT_EQ(post("/icon/modify", {{"target_icon_id", 1}, {"name", "x"}, {"is_gross", "0"}, {"is_open", "0"}})
                  .json()["status"].intValue(), 0);
}

// Each row creates one kind at an accepted size, then checks the refusals and a modify; wallpapers
// are tried at both 960 and 1136 high.
TEST_F(PostingRoutes, CreatesAndModifiesStampsAndWallpapersOfTheirSizes) {
    signIn(kDemo);
    const auto filled = [](int width, int height) { return kit::Value(kit::Image::filled(width, height, 0x3B7DD8FF)); };
    const struct {
        const char* kind;
        const char* categoryKey;
        const char* category;  // of the kind
        const char* otherCategory;
        const char* targetKey;
        int width, height;
    } kinds[] = {{"st", "st_category_id", "9", "1", "target_st_id", 160, 160},
                 {"wp", "wp_category_id", "5", "9", "target_wp_id", 640, 960},
                 {"wp", "wp_category_id", "5", "1", "target_wp_id", 640, 1136}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(std::string(k.kind) + " " + std::to_string(k.height));
        const std::string create = std::string("/") + k.kind + "/create";
        // The good fields give is_open but no is_gross, and the category under the kind's own key.
        const kit::Dict good{{"name", "Sea"}, {"image", filled(k.width, k.height)}, {"is_open", "1"},
                             {k.categoryKey, k.category}, {"tags", "3,7"}};
        ok(create, good);
        auto store = openStore();
        // Reads the newest row of any kind, because the create just before is the latest insert.
        const kit::Dict row = store->queryRow(
            "SELECT id, kind, height, category_id, is_gross, image FROM items WHERE id = (SELECT MAX(id) FROM items)");
        EXPECT_EQ(row["kind"].stringValue(), k.kind);
        // The stored height is the picture's own height, 160 for stamps and 960 or 1136 for the
        // two wallpaper rows.
        EXPECT_EQ(row["height"].integerValue(), k.height);
        EXPECT_EQ(row["category_id"].stringValue(), k.category);
        EXPECT_EQ(get("/img/" + row["image"].stringValue()).httpStatus, 200);
        const auto with = [&](const char* key, kit::Value value) {
            kit::Dict params = good;
            params.set(key, std::move(value));
            return params;
        };
        // A picture one pixel taller, an icon-sized square, another kind's category and an empty
        // name are each refused with a message.
        for (const kit::Dict& bad : {with("image", filled(k.width, k.height + 1)), with("image", filled(144, 144)),
                                     with(k.categoryKey, k.otherCategory), with("name", "")}) {
            const kit::Value reply = post(create, bad).json();
            EXPECT_EQ(reply["status"].intValue(), 0);
            EXPECT_FALSE(reply["message"][0].stringValue().empty());
        }
        const std::string modify = std::string("/") + k.kind + "/modify";
        const std::string id = std::to_string(row["id"].integerValue());
        // The modify sends is_gross 1, yet the row must read 0 afterwards, and the category left
        // out must be cleared.
        ok(modify, {{k.targetKey, id}, {"name", "Sky"}, {"is_open", "0"}, {"is_gross", "1"}});
        const kit::Dict edited = store->queryRow("SELECT name, is_gross, category_id FROM items WHERE id = ?",
                                                 {row["id"].integerValue()});
        EXPECT_EQ(edited["name"].stringValue(), "Sky");
        EXPECT_EQ(edited["is_gross"].integerValue(), 0);
        EXPECT_TRUE(edited["category_id"].isNull());
        // kAki may not modify the item; the loop then signs kDemo back in for the next kind.
        signIn(kAki);
        EXPECT_EQ(post(modify, {{k.targetKey, id}, {"name", "x"}, {"is_open", "0"}}).json()["status"].intValue(), 0);
        signIn(kDemo);
    }
}

TEST_F(PostingRoutes, AddsNewTagsAndSearchesThemExactNameFirst) {
    EXPECT_EQ(post("/tag/add", {{"name", "harbour"}}).json()["status"].intValue(), 0);  // not signed in
    signIn(kDemo);
    const kit::Value added = ok("/tag/add", {{"name", "harbour"}})["result"];
    EXPECT_GT(added["id"].integerValue(), 0);
    EXPECT_EQ(added["name"].stringValue(), "harbour");
    ok("/tag/add", {{"name", "harbour lights"}});
    // Refused: a name already added, an empty one, one of 31 characters and none at all; a name of
    // exactly 30 characters is then accepted.
    const struct {
        const char* name;
        kit::Dict params;
    } refused[] = {{"an existing name", {{"name", "harbour"}}},
                   {"an empty name", {{"name", ""}}},
                   {"31 characters", {{"name", std::string(31, 'a')}}},
                   {"no name", {}}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const kit::Value reply = post("/tag/add", c.params).json();
        EXPECT_EQ(reply["status"].intValue(), 0);
        EXPECT_FALSE(reply["message"][0].stringValue().empty());
    }
    ok("/tag/add", {{"name", std::string(30, 'a')}});

    // Searching the keyword finds both harbour tags, the exact match first, with the id that the
    // add returned.
    const kit::Value found = ok("/tag/search", {{"keyword", "harbour"}, {"page", "1"}})["result"]["tags"];
    ASSERT_EQ(found.count(), 2u);
    EXPECT_EQ(found[0]["name"].stringValue(), "harbour");
    EXPECT_EQ(found[0]["id"], added["id"]);
    // A "%" keyword finds nothing, so it is not taken as a LIKE wildcard that would match every
    // tag.
    EXPECT_EQ(ok("/tag/search", {{"keyword", "%"}, {"page", "1"}})["result"]["tags"].count(), 0u);
    // A missing page, a page of 0 and a missing keyword are each refused.
    for (const kit::Dict& bad : {kit::Dict{{"keyword", "harbour"}}, kit::Dict{{"keyword", "harbour"}, {"page", "0"}},
                                 kit::Dict{{"page", "1"}}})
        EXPECT_EQ(post("/tag/search", bad).json()["status"].intValue(), 0);
}

}  // namespace
}  // namespace servicetest
