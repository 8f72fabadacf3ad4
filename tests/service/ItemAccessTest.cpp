// An item that is private or in review: its owner sees it, likes it, comments on it and reads its
// comments; to a guest or another user every route that names it answers as for an item that does
// not exist, and writes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "IconSampleData.h"
#include "LocalServiceFixture.h"
#include "StampSampleData.h"
#include "Store.h"
#include "WallpaperSampleData.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

constexpr long long kUnknownItem = 999'999'999;

struct HiddenItem {
    const char* kind;   // "icon", "wp", "st"
    const char* idKey;  // "target_icon_id"
    const char* name;   // in the sample data
};

constexpr HiddenItem kHiddenItems[] = {
    {"icon", "target_icon_id", service::kPrivateIconName},
    {"wp", "target_wp_id", service::kPrivateWallpaperName},
    {"st", "target_st_id", service::kPrivateStampName},
    {"icon", "target_icon_id", "Waiting icon 1"},  // in review
    {"wp", "target_wp_id", "Waiting wallpaper 1"},
};

// Each route that names an item, as its request for the item `id`.
struct ItemRequest {
    const char* what;
    std::function<std::pair<std::string, kit::Dict>(const HiddenItem&, long long id)> make;
};

const std::string prefix(const HiddenItem& item) { return std::string("/") + item.kind; }

const ItemRequest kItemRequests[] = {
    {"detail", [](const HiddenItem& i, long long id) {
         return std::pair{prefix(i) + "/detail", kit::Dict{{i.idKey, std::to_string(id)}}};
     }},
    {"like", [](const HiddenItem& i, long long id) {
         return std::pair{prefix(i) + "/good", kit::Dict{{i.idKey, std::to_string(id)}}};
     }},
    {"report", [](const HiddenItem& i, long long id) {
         return std::pair{prefix(i) + "/report", kit::Dict{{i.idKey, id}, {"comment", "spam"}}};
     }},
    {"download", [](const HiddenItem& i, long long id) {
         kit::Dict params{{i.idKey, std::to_string(id)}};
         if (std::string(i.kind) == "icon") {
             params.set("title", "Notes");
             params.set("is_gross", "0");
             params.set("urlscheme", "notes://");
         }
         return std::pair{prefix(i) + "/download", params};
     }},
    {"comments", [](const HiddenItem& i, long long id) {
         return std::pair{std::string("/comment/lists"), kit::Dict{{"mode", i.kind}, {i.idKey, std::to_string(id)}}};
     }},
    {"comment", [](const HiddenItem& i, long long id) {
         return std::pair{std::string("/comment/make"),
                          kit::Dict{{"mode", i.kind}, {i.idKey, std::to_string(id)}, {"comment", "found it"}}};
     }},
    {"likers", [](const HiddenItem& i, long long id) {
         return std::pair{std::string("/user/search"),
                          kit::Dict{{"type", "like"}, {"mode", i.kind}, {"target_id", std::to_string(id)}}};
     }},
};

class ItemAccess : public LocalServiceTest {
protected:
    kit::Dict row(const HiddenItem& item) {
        return openStore()->queryRow("SELECT id, user_id FROM items WHERE kind = ? AND name = ?", {item.kind, item.name});
    }
    // What was written about the item: its comments, likes, reports, views, downloads and shortcuts.
    kit::Dict traces(long long id) {
        return openStore()->queryRow(
            "SELECT (SELECT COUNT(*) FROM comments WHERE item_id = ?1) AS comments,"
            " (SELECT COUNT(*) FROM likes WHERE item_id = ?1) AS likes,"
            " (SELECT COUNT(*) FROM reports WHERE item_id = ?1) AS reports,"
            " (SELECT COUNT(*) FROM shortcuts WHERE item_id = ?1) AS shortcuts,"
            " (SELECT COALESCE(SUM(views), 0) FROM item_details WHERE item_id = ?1) AS views,"
            " (SELECT downloads FROM items WHERE id = ?1) AS downloads",
            {id});
    }
    kit::Value ask(const ItemRequest& request, const HiddenItem& item, long long id) {
        const auto [path, params] = request.make(item, id);
        return post(path, params).json();
    }
    // Each request for the item answers as for an unknown item, and nothing is written.
    void expectUnreachable(const HiddenItem& item, long long id, const char* viewer) {
        const kit::Dict before = traces(id);
        for (const ItemRequest& request : kItemRequests) {
            const kit::Value hidden = ask(request, item, id);
            const kit::Value unknown = ask(request, item, kUnknownItem);
            SCOPED_TRACE(std::string(viewer) + " " + item.name + " " + request.what + ": " + kit::json::write(hidden));
            EXPECT_EQ(hidden["status"].intValue(), 0);
            EXPECT_EQ(kit::json::write(hidden["message"]), kit::json::write(unknown["message"]));
            EXPECT_EQ(kit::json::write(hidden["result"]), kit::json::write(unknown["result"]));
        }
        EXPECT_EQ(kit::json::write(kit::Value(traces(id))), kit::json::write(kit::Value(before))) << viewer;
    }
};

TEST_F(ItemAccess, AnItemNotOpenIsTheOwnersAloneAndNoOneElsesToName) {
    for (const HiddenItem& item : kHiddenItems) {
        const kit::Dict found = row(item);
        ASSERT_FALSE(found.empty()) << item.name;
        const long long id = found["id"].integerValue();
        const long long owner = found["user_id"].integerValue();

        signIn(owner == kBen ? kChika : kBen);
        expectUnreachable(item, id, "another user");

        signIn(owner);
        for (const ItemRequest& request : kItemRequests) {
            const kit::Value reply = ask(request, item, id);
            EXPECT_EQ(reply["status"].intValue(), 1) << item.name << " " << request.what << ": " << kit::json::write(reply);
        }
        const kit::Dict written = traces(id);
        EXPECT_EQ(written["comments"].integerValue(), 1) << item.name;
        EXPECT_EQ(written["likes"].integerValue(), 1) << item.name;
    }
}

TEST_F(ItemAccess, AGuestNamesNoItemThatIsNotOpen) {
    for (const HiddenItem& item : kHiddenItems) {
        const kit::Dict found = row(item);
        ASSERT_FALSE(found.empty()) << item.name;
        expectUnreachable(item, found["id"].integerValue(), "a guest");
    }
}

// A comment written while its item was open goes unseen and undeleted once the item is private.
TEST_F(ItemAccess, CommentsOfAnItemMadePrivateAreOutOfReach) {
    const long long icon = 2;
    ASSERT_NE(openStore()->queryRow("SELECT user_id FROM items WHERE id = ?", {icon})["user_id"].integerValue(), kBen);
    signIn(kBen);
    ASSERT_EQ(post("/comment/make", {{"mode", "icon"}, {"target_icon_id", std::to_string(icon)}, {"comment", "nice"}})
                  .json()["status"]
                  .intValue(),
              1);
    auto store = openStore();
    const long long comment = store->queryRow("SELECT MAX(id) AS id FROM comments")["id"].integerValue();
    store->execute("UPDATE items SET is_open = 0 WHERE id = ?", {icon});
    const kit::Value listed =
        post("/comment/lists", {{"mode", "icon"}, {"target_icon_id", std::to_string(icon)}}).json();
    EXPECT_EQ(listed["message"][0].stringValue(), "The item was not found.");
    const kit::Value deleted =
        post("/comment/delete", {{"mode", "icon"}, {"target_comment_id", std::to_string(comment)}}).json();
    EXPECT_EQ(deleted["message"][0].stringValue(), "The comment was not found.");
}

}  // namespace
}  // namespace servicetest
