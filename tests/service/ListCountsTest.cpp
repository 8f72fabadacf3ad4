// The counts of the category, colour and tag lists are kept as items are posted, moved (also to
// another kind), hidden and removed, and a data file made before they were kept gets them from its
// items: every list answers what counting its items answers.
#include <gtest/gtest.h>

#include <string>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "foundation/Json.h"
#include "ui/Image.h"

namespace servicetest {
namespace {

// Each list, and its entries counted from the items.
struct CountedList {
    const char* path;
    // With a null mode no "mode" parameter is sent.
    const char* mode;  // sent as "mode"; null for a kind's categories
    const char* kind;
    // SQL that takes the list's kind as its only parameter and returns id, name and count in the
    // order the route should use.
    const char* counting;
};

// Categories of the kind, each counted by items of that kind in it, ordered by position and then
// id.
constexpr const char* kCategories =
    "SELECT c.id, c.name, (SELECT COUNT(*) FROM items i WHERE i.category_id = c.id AND i.kind = c.kind) AS count"
    " FROM categories c WHERE c.kind = ? ORDER BY c.position, c.id";
// Every colour, counted only over items of the kind passed in.
constexpr const char* kColours =
    "SELECT c.id, c.name, (SELECT COUNT(*) FROM items i WHERE i.color_id = c.id AND i.kind = ?) AS count"
    " FROM colors c ORDER BY c.position, c.id";
// Every tag, counted by tagged items of the kind and ordered by count descending, then id.
constexpr const char* kTags =
    "SELECT t.id, t.name, (SELECT COUNT(*) FROM item_tags it JOIN items i ON i.id = it.item_id"
    " WHERE it.tag_id = t.id AND i.kind = ?) AS count FROM tags t ORDER BY count DESC, t.id";

// Nine lists: categories for each kind on their own routes, and colours and tags on shared routes
// with the kind sent as mode.
constexpr CountedList kLists[] = {
    {"/category/lists", nullptr, "icon", kCategories}, {"/wp_category/lists", nullptr, "wp", kCategories},
    {"/st_category/lists", nullptr, "st", kCategories}, {"/color/lists", "icon", "icon", kColours},
    {"/color/lists", "wp", "wp", kColours},             {"/color/lists", "st", "st", kColours},
    {"/tag/lists", "icon", "icon", kTags},              {"/tag/lists", "wp", "wp", kTags},
    {"/tag/lists", "st", "st", kTags},
};

class ListCounts : public LocalServiceTest {
protected:
    // For each list, builds the expected array of id, name and count from the store and compares
    // it with the route's lists as JSON text, so order, names, counts and any extra field all
    // count.
    void expectCounted() {
        auto store = openStore();
        ASSERT_TRUE(store);
        for (const CountedList& list : kLists) {
            SCOPED_TRACE(std::string(list.path) + " " + list.kind);
            kit::Dict params;
            if (list.mode) params.set("mode", list.mode);
            const kit::Value reply = post(list.path, params).json();
            ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
            kit::Array counted;
            for (const auto& row : store->query(list.counting, {list.kind}))
                counted.push_back(kit::Dict{{"id", row["id"]}, {"name", row["name"]}, {"count", row["count"]}});
            EXPECT_EQ(kit::json::write(reply["result"]["lists"]), kit::json::write(kit::Value(counted)));
        }
    }

    // The ASSERT ends only this helper on failure; the calling test then carries on.
    void ok(const std::string& path, const kit::Dict& params = {}) {
        const kit::Value reply = post(path, params).json();
        ASSERT_EQ(reply["status"].intValue(), 1) << path << " " << kit::json::write(reply);
    }
};

TEST_F(ListCounts, FollowItemsPostedMovedHiddenAndRemoved) {
    signIn(kDemo);
    // A new public icon in category 2, colour 3 and tags 1 and 2.
    ok("/icon/create", {{"name", "Counted"}, {"image", kit::Value(kit::Image::filled(144, 144, 0x3B7DD8FF))},
                        {"is_gross", "0"}, {"is_open", "1"}, {"category_id", "2"}, {"color_id", "3"}, {"tags", "1,2"}});
    // The highest icon id, taken as the icon just created.
    const long long id =
        openStore()->queryRow("SELECT MAX(id) AS id FROM items WHERE kind = 'icon'")["id"].integerValue();
    const std::string icon = std::to_string(id);
    {
        SCOPED_TRACE("posted");
        expectCounted();
    }
    const kit::Dict moved{{"target_icon_id", icon}, {"name", "Counted"}, {"is_gross", "0"}, {"is_open", "1"},
                          {"category_id", "3"},     {"color_id", "4"},   {"tags", "2,5"}};
    ok("/icon/modify", moved);
    {
        SCOPED_TRACE("moved to another category, colour and tags");
        expectCounted();
    }
    kit::Dict hidden = moved;
    hidden.set("is_open", "0");
    // Hiding it and blocking kAki come before the check, which expects the counts of all items
    // whatever their visibility or owner.
    ok("/icon/modify", hidden);
    ok("/user/block", {{"target_user_id", std::to_string(kAki)}});
    {
        SCOPED_TRACE("hidden, and its owner blocking a poster");
        expectCounted();
    }
    // The kind is changed in the store, outside the routes, and the counts must still follow it.
    openStore()->execute("UPDATE items SET kind = 'st' WHERE id = ?", {id});
    {
        SCOPED_TRACE("made a stamp in the data");
        expectCounted();
    }
    // Set back to an icon so that the icon delete route can remove it.
    openStore()->execute("UPDATE items SET kind = 'icon' WHERE id = ?", {id});
    ok("/icon/delete", {{"target_icon_id", icon}});
    {
        SCOPED_TRACE("deleted");
        expectCounted();
    }
    ok("/entry/draw");
    {
        SCOPED_TRACE("its owner withdrawn with every item of every kind");
        expectCounted();
    }
}

TEST_F(ListCounts, AFileMadeBeforeTheyWereKeptGetsThemFromItsItems) {
    // With the server stopped, the count triggers and columns are dropped, then every third icon
    // is moved, so a restart must rebuild the counts from the items as they now stand.
    server.reset();
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        for (const char* trigger : {"item_listed", "item_unlisted", "item_relisted", "item_tagged", "item_untagged"})
            store->execute(std::string("DROP TRIGGER ") + trigger);
        store->execute("ALTER TABLE categories DROP COLUMN item_count");
        for (const char* table : {"colors", "tags"})
            for (const char* column : {"icon_count", "wp_count", "st_count"})
                store->execute(std::string("ALTER TABLE ") + table + " DROP COLUMN " + column);
        store->execute("UPDATE items SET category_id = 3, color_id = 4 WHERE kind = 'icon' AND id % 3 = 0");
    }
    restart();
    expectCounted();
}

}  // namespace
}  // namespace servicetest
