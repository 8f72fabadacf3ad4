// An item that is private or in review: its owner sees it, likes it, comments on it and reads its
// comments; to a guest or another user every route that names it answers as for an item that does
// not exist, and writes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "IconSampleData.h"
#include "ItemAccess.h"
#include "LocalServiceFixture.h"
#include "StampSampleData.h"
#include "Store.h"
#include "WallpaperSampleData.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

// Used as the reference id in expectUnreachable: each route is asked about the hidden item and
// about this id, and the two answers must match in message and result.
constexpr long long kUnknownItem = 999'999'999;

// One sample item that every route must treat as absent for anyone but its owner: kind gives the
// route prefix and the comment mode, idKey the parameter that carries the id, and name finds its
// row in the items table.
struct HiddenItem {
    const char* kind;   // "icon", "wp", "st"
    const char* idKey;  // "target_icon_id"
    const char* name;   // in the sample data
};

// One private item of each kind, named by the sample data headers, plus an icon and a wallpaper in
// review. Each is found by kind and name, so a renamed sample item fails
// ASSERT_FALSE(found.empty()) instead of being skipped.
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
    // Builds path and parameters for an item and an id; the id is separate so one builder serves
    // both the hidden id and kUnknownItem.
    std::function<std::pair<std::string, kit::Dict>(const HiddenItem&, long long id)> make;
};

// For example, kind "wp" gives "/wp", to which the detail, like, report and download routes append
// their action.
const std::string prefix(const HiddenItem& item) { return std::string("/") + item.kind; }

// Seven routes: three that read (detail, comments, likers) and four that write (like, report,
// download, comment), so a hidden item is checked both for what it shows and for what it accepts.
const ItemRequest kItemRequests[] = {
    {"detail", [](const HiddenItem& i, long long id) {
         return std::pair{prefix(i) + "/detail", kit::Dict{{i.idKey, std::to_string(id)}}};
     }},
    {"like", [](const HiddenItem& i, long long id) {
         return std::pair{prefix(i) + "/good", kit::Dict{{i.idKey, std::to_string(id)}}};
     }},
    {"report", [](const HiddenItem& i, long long id) {
         // Only report sends the id as a number rather than as text, and it adds a reason under
         // "comment".
         return std::pair{prefix(i) + "/report", kit::Dict{{i.idKey, id}, {"comment", "spam"}}};
     }},
    {"download", [](const HiddenItem& i, long long id) {
         kit::Dict params{{i.idKey, std::to_string(id)}};
         // Only icon downloads also carry title, gross flag and URL scheme; the other kinds send
         // the id alone.
         if (std::string(i.kind) == "icon") {
             params.set("title", "Notes");
             params.set("is_gross", "0");
             params.set("urlscheme", "notes://");
         }
         return std::pair{prefix(i) + "/download", params};
     }},
    {"comments", [](const HiddenItem& i, long long id) {
         // The comment routes are shared by all kinds: the kind goes in "mode" and the id under
         // that kind's own key.
         return std::pair{std::string("/comment/lists"), kit::Dict{{"mode", i.kind}, {i.idKey, std::to_string(id)}}};
     }},
    {"comment", [](const HiddenItem& i, long long id) {
         return std::pair{std::string("/comment/make"),
                          kit::Dict{{"mode", i.kind}, {i.idKey, std::to_string(id)}, {"comment", "found it"}}};
     }},
    {"likers", [](const HiddenItem& i, long long id) {
         // The liker search takes the id under "target_id", not under the kind's key.
         return std::pair{std::string("/user/search"),
                          kit::Dict{{"type", "like"}, {"mode", i.kind}, {"target_id", std::to_string(id)}}};
     }},
};

class ItemAccess : public LocalServiceTest {
protected:
    // Id and owner of the named item, read straight from the store; the result is empty if no row
    // of that kind has that name.
    kit::Dict row(const HiddenItem& item) {
        return openStore()->queryRow("SELECT id, user_id FROM items WHERE kind = ? AND name = ?", {item.kind, item.name});
    }
    // What was written about the item: its comments, likes, reports, views, downloads and shortcuts.
    kit::Dict traces(long long id) {
        // One row of six counters, each a subquery on the same ?1 bound once to id. COALESCE makes
        // views 0 rather than null for an item with no detail rows, so the before and after rows
        // compare alike.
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
        // Posts what the route builds for this item and id and returns the parsed reply, whatever
        // its status.
        const auto [path, params] = request.make(item, id);
        return post(path, params).json();
    }
    // Each request for the item answers as for an unknown item, and nothing is written.
    void expectUnreachable(const HiddenItem& item, long long id, const char* viewer) {
        // Read before any request so that the comparison at the end covers writes from all seven
        // routes together.
        const kit::Dict before = traces(id);
        for (const ItemRequest& request : kItemRequests) {
            const kit::Value hidden = ask(request, item, id);
            // Asked right after the hidden id, as the same viewer, so the two replies differ only
            // in the id they name.
            const kit::Value unknown = ask(request, item, kUnknownItem);
            SCOPED_TRACE(std::string(viewer) + " " + item.name + " " + request.what + ": " + kit::json::write(hidden));
            // A refusal must have status 0, and its message and result must be the same JSON text
            // as for kUnknownItem, so the reply does not tell a hidden item from an absent one.
            EXPECT_EQ(hidden["status"].intValue(), 0);
            EXPECT_EQ(kit::json::write(hidden["message"]), kit::json::write(unknown["message"]));
            EXPECT_EQ(kit::json::write(hidden["result"]), kit::json::write(unknown["result"]));
        }
        // The whole traces row is compared as JSON, so a change to any of the six counters fails
        // and names the viewer.
        EXPECT_EQ(kit::json::write(kit::Value(traces(id))), kit::json::write(kit::Value(before))) << viewer;
    }
};

TEST_F(ItemAccess, AnItemNotOpenIsTheOwnersAloneAndNoOneElsesToName) {
    // For each hidden item, another user is checked first and the owner second, so the other
    // user's pass sees the traces before the owner adds any.
    for (const HiddenItem& item : kHiddenItems) {
        const kit::Dict found = row(item);
        ASSERT_FALSE(found.empty()) << item.name;
        const long long id = found["id"].integerValue();
        const long long owner = found["user_id"].integerValue();

        // kChika if kBen owns the item, else kBen, so the first viewer is never the owner.
        signIn(owner == kBen ? kChika : kBen);
        expectUnreachable(item, id, "another user");

        signIn(owner);
        // As the owner, all seven routes must answer status 1, the report and download included.
        for (const ItemRequest& request : kItemRequests) {
            const kit::Value reply = ask(request, item, id);
            EXPECT_EQ(reply["status"].intValue(), 1) << item.name << " " << request.what << ": " << kit::json::write(reply);
        }
        const kit::Dict written = traces(id);
        // Counts of exactly one tie the comment and the like to the owner's requests just made;
        // reports, views, downloads and shortcuts are not checked for the owner.
        EXPECT_EQ(written["comments"].integerValue(), 1) << item.name;
        EXPECT_EQ(written["likes"].integerValue(), 1) << item.name;
    }
}

TEST_F(ItemAccess, AGuestNamesNoItemThatIsNotOpen) {
    // This test makes no signIn call, so the checks run under the "a guest" label.
    for (const HiddenItem& item : kHiddenItems) {
        const kit::Dict found = row(item);
        ASSERT_FALSE(found.empty()) << item.name;
        expectUnreachable(item, found["id"].integerValue(), "a guest");
    }
}

// What decides over a comment or a like is its author, not the item: once the item is private,
// both stay out of everyone else's sight and reach, and their author still takes either back, so
// neither shows again when the item is opened.
TEST_F(ItemAccess, AnAuthorTakesBackACommentOrALikeOnAnItemMadePrivate) {
    // notFound is the message the unlike route gives for an item the caller cannot reach, and the
    // wallpaper case expects the icon wording. otherMode names a kind the comment was not written
    // on, to check that a deletion matches by mode as well as by id.
    const struct {
        const char* kind;
        const char* idKey;
        const char* notFound;
        const char* otherMode;
    } kinds[] = {{"icon", "target_icon_id", "Icon not found.", "wp"},
                 {"wp", "target_wp_id", "Icon not found.", "st"},
                 {"st", "target_st_id", "St not found.", "icon"}};
    auto store = openStore();
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // The lowest-id public item of this kind owned by kAki, so neither kBen, who comments, nor
        // kChika, who tries to interfere, owns it. service::kPublicItem is appended as the SQL
        // condition for "public".
        const long long item = store->queryRow(
            std::string("SELECT MIN(id) AS id FROM items WHERE kind = ? AND user_id = ? AND ") + service::kPublicItem,
            {k.kind, kAki})["id"].integerValue();
        ASSERT_NE(item, 0);
        const kit::Dict target{{"mode", k.kind}, {k.idKey, std::to_string(item)}};
        const std::string prefix = std::string("/") + k.kind;
        const auto ask = [&](const std::string& path, const kit::Dict& params) { return post(path, params).json(); };
        const auto message = [&](const std::string& path, const kit::Dict& params) {
            // The first message text of the reply, for the checks that expect a refusal.
            return ask(path, params)["message"][0].stringValue();
        };
        // kBen's comments plus likes on the item, compared with before: before + 2 while both
        // exist, before again once both are taken back.
        const auto rows = [&] {  // ben's comments and likes of the item
            return store
                ->queryRow("SELECT (SELECT COUNT(*) FROM comments WHERE item_id = ?1 AND user_id = ?2) +"
                           " (SELECT COUNT(*) FROM likes WHERE item_id = ?1 AND user_id = ?2) AS n",
                           {item, kBen})["n"]
                .integerValue();
        };

        const long long before = rows();
        signIn(kBen);
        kit::Dict comment = target;
        comment.set("comment", "soon taken back");
        // kBen comments and likes while the item is still public; both must succeed before the
        // item is hidden.
        ASSERT_EQ(ask("/comment/make", comment)["status"].intValue(), 1);
        ASSERT_EQ(ask(prefix + "/good", target)["status"].intValue(), 1);
        // kBen's highest comment id, taken as the comment just written and kept as text because
        // the deletion sends it as a string parameter.
        const std::string written = store->queryRow("SELECT MAX(id) AS id FROM comments WHERE user_id = ?", {kBen})["id"]
                                        .stringValue();
        const kit::Dict deletion{{"mode", k.kind}, {"target_comment_id", written}};
        // The like counter after kBen's like, so that the unlike can be shown to lower it by
        // exactly one.
        const long long goods = store->queryRow("SELECT goods FROM items WHERE id = ?", {item})["goods"].integerValue();
        // Hidden directly in the store rather than through a route, so kBen's comment and like
        // stay in place.
        store->execute("UPDATE items SET is_open = 0 WHERE id = ?", {item});  // its owner makes it private

        signIn(kChika);
        // kChika can neither delete kBen's comment nor unlike in his place: both answer as not
        // found and both of kBen's rows remain.
        EXPECT_EQ(message("/comment/delete", deletion), "The comment was not found.");
        EXPECT_EQ(message(prefix + "/nogood", target), k.notFound);
        EXPECT_EQ(rows(), before + 2);

        signIn(kBen);
        // Even the author cannot list the comments of the now private item.
        EXPECT_EQ(message("/comment/lists", target), "The item was not found.");
        // With the wrong mode the author's own deletion is refused, so a comment is found only
        // under the kind it was written on.
        EXPECT_EQ(message("/comment/delete", {{"mode", k.otherMode}, {"target_comment_id", written}}),
                  "The comment was not found.");
        EXPECT_EQ(ask("/comment/delete", deletion)["status"].intValue(), 1);
        const kit::Value unliked = ask(prefix + "/nogood", target);
        EXPECT_EQ(unliked["status"].intValue(), 1) << kit::json::write(unliked);
        // The unlike reply names the item but leaves goods null, so the author learns no count of
        // a private item.
        EXPECT_TRUE(unliked["result"]["goods"].isNull()) << kit::json::write(unliked);  // not theirs to see now
        EXPECT_EQ(unliked["result"][k.idKey].integerValue(), item);
        EXPECT_EQ(store->queryRow("SELECT goods FROM items WHERE id = ?", {item})["goods"].integerValue(), goods - 1);
        EXPECT_EQ(message(prefix + "/nogood", target), k.notFound);  // taken back already
        EXPECT_EQ(rows(), before);

        // Reopened in the store, the item's detail as kBen must show no like by him and no comment
        // text "soon taken back".
        store->execute("UPDATE items SET is_open = 1 WHERE id = ?", {item});
        const kit::Value detail = ask(prefix + "/detail", {{k.idKey, std::to_string(item)}});
        EXPECT_EQ(detail["result"]["is_good"].intValue(), 0);
        EXPECT_EQ(kit::json::write(detail["result"]["comments"]).find("soon taken back"), std::string::npos);
    }
}

// Review is the service's: an owner who opens an item in review keeps it in review, so no one else
// reaches it by id or finds it in any list until the service ends the review.
TEST_F(ItemAccess, AnOwnersOpenSwitchTakesNoItemOutOfReview) {
    // Per kind, the routes that modify and list it. hostKind and hostKey name the kind whose
    // detail lists it as related: wallpapers for icons, icons for wallpapers, stamps for stamps.
    const struct Waiting {
        const char* kind;
        const char* idKey;
        const char* name;
        const char* modify;
        const char* search;
        const char* ranking;
        const char* top;
        const char* hostKind;  // whose detail lists it among the related items
        const char* hostKey;
    } waiting[] = {
        {"icon", "target_icon_id", "Waiting icon 1", "/icon/modify", "/icon/search", "/ranking/search",
         "/top/contents", "wp", "target_wp_id"},
        {"wp", "target_wp_id", "Waiting wallpaper 1", "/wp/modify", "/wp/search", "/wp_ranking/search",
         "/wp_top/contents", "icon", "target_icon_id"},
        {"st", "target_st_id", "Waiting stamp 1", "/st/modify", "/st/search", "/st_ranking/search",
         "/st_top/contents", "st", "target_st_id"},
    };
    auto store = openStore();
    // The lowest user who follows kDemo: the viewer of every read below and the liker that the
    // good_user_id search looks for.
    const long long follower =
        store->queryRow("SELECT MIN(user_id) AS id FROM follows WHERE follow_id = ?", {kDemo})["id"].integerValue();
    // The lowest tag id, given to every waiting item by its owner through modify and then searched
    // by.
    const long long tag = store->queryRow("SELECT MIN(id) AS id FROM tags")["id"].integerValue();
    ASSERT_NE(follower, 0);
    ASSERT_NE(tag, 0);
    // Where each list would show the item were it public: newest, most downloaded and liked, first
    // in an attention menu, related to an open item, its owner recommended, and (by the owner) tagged.
    struct Placed {
        // Per waiting item: its id, the attention menu made for it, and the open item whose detail
        // lists it as related.
        long long id, attention, host;
    };
    std::vector<Placed> placed;
    for (const Waiting& w : waiting) {
        const long long id = row({w.kind, w.idKey, w.name})["id"].integerValue();
        ASSERT_NE(id, 0) << w.name;
        // Creation time and downloads are raised so that lists sorted by newest or by downloads
        // would place the item first once it is visible.
        store->execute("UPDATE items SET created = '2099-01-01 00:00:00', downloads = 1000000 WHERE id = ?", {id});
        store->execute("INSERT INTO likes (user_id, item_id) VALUES (?, ?)", {follower, id});
        // The value execute returns is used as the new attention's id for the attention_items row
        // and the attention_id search.
        const long long attention =
            store->execute("INSERT INTO attentions (kind, title, position) VALUES (?, 'Picked', -1)", {w.kind});
        store->execute("INSERT INTO attention_items (attention_id, item_id, position) VALUES (?, ?, 0)", {attention, id});
        // The lowest open item of the host kind that is not in review; the related_items row below
        // ties the waiting item to this item's detail.
        const long long host = store->queryRow(
            "SELECT MIN(id) AS id FROM items WHERE kind = ? AND is_open = 1 AND in_review = 0", {w.hostKind})["id"]
                                   .integerValue();
        store->execute("INSERT INTO related_items (item_id, related_id, position) VALUES (?, ?, -1)", {host, id});
        placed.push_back({id, attention, host});
    }
    store->execute("INSERT OR REPLACE INTO recommended_users (user_id, mode, position) VALUES (?, 'icon', -1)", {kDemo});

    // kDemo, the owner, sets each item open and tags it through the modify route, which must
    // succeed.
    signIn(kDemo);
    for (const Waiting& w : waiting) {
        const kit::Value modified =
            post(w.modify, {{w.idKey, std::to_string(row({w.kind, w.idKey, w.name})["id"].integerValue())},
                            {"name", w.name}, {"is_open", "1"}, {"is_gross", "0"}, {"tags", std::to_string(tag)}})
                .json();
        EXPECT_EQ(modified["status"].intValue(), 1) << w.name << ": " << kit::json::write(modified);
    }
    // All three are marked open yet stay in review, since modify leaves in_review as it was.
    EXPECT_EQ(store->queryRow("SELECT COUNT(*) AS n FROM items WHERE name LIKE 'Waiting % 1' AND is_open = 1"
                              " AND in_review = 1")["n"].integerValue(),
              3);

    // Each public read of the item's kind that would show it, as a path and its parameters.
    const auto reads = [&](const Waiting& w, const Placed& p) {
        // An empty type sends only page and limit, giving the plain listing; otherwise
        // keyword_type and keyword choose the items.
        const auto search = [&](const char* type, const std::string& keyword) {
            kit::Dict params{{"page", "1"}, {"limit", "100"}};
            if (*type) {
                params.set("keyword_type", type);
                params.set("keyword", keyword);
            }
            return std::pair{std::string(w.search), params};
        };
        // Fourteen reads per item: six searches, three rankings, the top contents, kDemo's
        // profile, the feed, the pickup list and the host item's detail.
        return std::vector<std::pair<std::string, kit::Dict>>{
            search("", ""),
            search("keyword", "Waiting"),
            search("tag_id", std::to_string(tag)),
            search("attention_id", std::to_string(p.attention)),
            search("good_user_id", std::to_string(follower)),
            search("user_id", std::to_string(kDemo)),
            {w.ranking, {{"ranking_type", w.kind}, {"scope", "monthly"}}},
            {w.ranking, {{"ranking_type", w.kind}, {"scope", "daily"}}},
            {w.ranking, {{"keyword_type", "tag_id"}, {"keyword", std::to_string(tag)}, {"scope", "weekly"}}},
            {w.top, {}},
            {"/user/detail", {{"target_user_id", std::to_string(kDemo)}}},
            {"/feed/lists", {{"page", "1"}, {"limit", "100"}}},
            {"/pickup/lists", {}},
            {std::string("/") + w.hostKind + "/detail", {{w.hostKey, std::to_string(p.host)}}},
        };
    };
    const auto expectShown = [&](bool shown) {
        for (std::size_t k = 0; k < std::size(waiting); ++k) {
            const Waiting& w = waiting[k];
            // While hidden, the routes that name the item by id are checked first, as the
            // follower, with the usual expectUnreachable check.
            if (!shown) expectUnreachable({w.kind, w.idKey, w.name}, placed[k].id, "a follower");
            for (const auto& [path, params] : reads(w, placed[k])) {
                const kit::Value reply = post(path, params).json();
                const std::string text = kit::json::write(reply);
                EXPECT_EQ(reply["status"].intValue(), 1) << path << ": " << text;
                // The pickup list is checked for the item's name only for icons; for the other
                // kinds only its status is checked.
                if (std::string(w.kind) != "icon" && path == "/pickup/lists") continue;  // demo shows icons there
                // The name must appear in the raw reply text exactly when shown is true, so a
                // hidden item fails as soon as any list mentions it.
                EXPECT_EQ(text.find(w.name) != std::string::npos, shown) << path << " " << kit::json::write(params);
            }
        }
    };
    signIn(follower);
    expectShown(false);
    // The same fourteen reads are repeated once review ends, so each read is shown to surface the
    // item and its absence before was not a blind spot.
    store->execute("UPDATE items SET in_review = 0 WHERE name LIKE 'Waiting % 1'");  // the service ends the review
    expectShown(true);
}

}  // namespace
}  // namespace servicetest
