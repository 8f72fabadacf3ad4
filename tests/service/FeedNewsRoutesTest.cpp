// The feed, the news lists, mark all read, direct messages and the like replies of the local service.
#include <gtest/gtest.h>

#include <set>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "foundation/DateFormatter.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {


class FeedNewsRoutes : public LocalServiceTest {
protected:
    // Runs sql on a newly opened store and returns column "n" of its first row. Queries alias
    // their value as n, even a plain id (SELECT id AS n), so this also fetches single ids.
    long long count(const std::string& sql, const kit::Array& params = {}) {
        auto store = openStore();
        return store->queryRow(sql, params)["n"].integerValue();
    }
    // Page and limit are sent as text; the routes refuse a JSON number (see the bad cases).
    kit::Value feed(const std::string& page, const std::string& limit = "20") {
        return post("/feed/lists", {{"page", page}, {"limit", limit}}).json();
    }
    kit::Value news(const std::string& mode, const std::string& page = "1") {
        return post("/news/lists", {{"page", page}, {"mode", mode}}).json();
    }
};

TEST_F(FeedNewsRoutes, TheFeedPagesTheNewestItemsOfFollowedUsers) {
    signIn(kDemo);
    // Counts the open items of the users kDemo follows: the same set the feed pages through.
    const long long total = count(
        "SELECT COUNT(*) AS n FROM items JOIN follows ON follows.follow_id = items.user_id AND follows.user_id = ?"
        " WHERE items.is_open = 1",
        {kDemo});
    const kit::Value first = feed("1");
    ASSERT_EQ(first["status"].intValue(), 1) << kit::json::write(first);
    EXPECT_EQ(first["result"]["count"].integerValue(), total);
    const kit::Array& entries = *first["result"]["lists"].asArray();
    ASSERT_EQ(entries.size(), 20u);
    std::set<std::string> modes;
    // "9999" sorts after any "yyyy-MM-dd HH:mm:ss" text, so the first entry always passes. In this
    // fixed format, comparing the text orders entries by time.
    std::string previous = "9999";
    for (const auto& entry : entries) {
        const std::string mode = entry["mode"].stringValue();
        modes.insert(mode);
        EXPECT_TRUE(entry["user_id"].intValue() == 2 || entry["user_id"].intValue() == 3);  // aki and ben
        for (const char* key : {"id", "name", "image", "is_good", "downloads", "goods", "user_image", "user_name",
                                "approved", "comments"})
            EXPECT_TRUE(entry.asDict()->contains(key)) << key;
        // Only icon entries carry is_gross and only wallpaper entries carry img_height; st entries
        // have neither.
        EXPECT_EQ(entry.asDict()->contains("is_gross"), mode == "icon");
        EXPECT_EQ(entry.asDict()->contains("img_height"), mode == "wp");
        const std::string approved = entry["approved"].stringValue();
        EXPECT_TRUE(kit::DateFormatter::parse(approved, "yyyy-MM-dd HH:mm:ss")) << approved;
        EXPECT_LE(approved, previous);  // newest first
        previous = approved;
    }
    EXPECT_EQ(modes, (std::set<std::string>{"icon", "st", "wp"}));
    // Ceiling division by the page size of 20. For example, a total of 45 gives lastPage 3,
    // holding 45 - 40 = 5 entries, and page 4 is empty.
    const long long lastPage = (total + 19) / 20;
    EXPECT_EQ(feed(std::to_string(lastPage))["result"]["lists"].count(),
              static_cast<std::size_t>(total - (lastPage - 1) * 20));
    EXPECT_EQ(feed(std::to_string(lastPage + 1))["result"]["lists"].count(), 0u);
}

// Each route first refuses a guest, then refuses the signed-in user's bad parameters.
TEST_F(FeedNewsRoutes, BadParametersAndGuestsAreRefused) {
    const struct {
        const char* path;
        kit::Dict params;
    } cases[] = {
        {"/feed/lists", {{"page", "1"}, {"limit", "20"}}},  // a guest
        {"/news/lists", {{"page", "1"}, {"mode", "news"}}},
        {"/news/allread", {}},
        {"/message/detail", {{"target_message_id", "2"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(post(c.path, c.params).json()["status"].intValue(), 0) << c.path;
    signIn(kDemo);
    // Covers page 0 and a negative page, a limit of 1000, a page beyond any 64-bit integer, a page
    // sent as a JSON number instead of text, an unknown news mode and a message id that is not
    // decimal.
    const struct {
        const char* path;
        kit::Dict params;
    } bad[] = {
        {"/feed/lists", {{"page", "0"}, {"limit", "20"}}},
        {"/feed/lists", {{"page", "1"}, {"limit", "1000"}}},
        {"/feed/lists", {{"page", "99999999999999999999"}, {"limit", "20"}}},
        {"/feed/lists", {{"page", 1}, {"limit", "20"}}},  // a number, not its text
        {"/news/lists", {{"page", "1"}, {"mode", "all"}}},
        {"/news/lists", {{"page", "-1"}, {"mode", "news"}}},
        {"/message/detail", {{"target_message_id", "x"}}},
    };
    for (const auto& c : bad) {
        const kit::Value reply = post(c.path, c.params).json();
        EXPECT_EQ(reply["status"].intValue(), 0) << c.path << " " << kit::json::write(c.params);
        EXPECT_EQ(reply["message"].count(), 1u);
    }
}

// Reads the first two pages of each news mode, collects the entry types each one returns and keeps
// each mode's total count.
TEST_F(FeedNewsRoutes, TheTwoNewsListsPartitionTheUsersNewsAndMarkAllReadReadsThemAll) {
    signIn(kDemo);
    std::set<std::string> types[2];
    long long totals[2] = {};
    const char* modes[] = {"news", "user_action"};
    for (int m = 0; m < 2; ++m) {
        const kit::Value first = news(modes[m]);
        ASSERT_EQ(first["status"].intValue(), 1) << kit::json::write(first);
        totals[m] = first["result"]["count"].integerValue();
        for (const char* page : {"1", "2"}) {
            const kit::Value reply = news(modes[m], page);
            for (const auto& entry : *reply["result"]["lists"].asArray()) {
                const std::string type = entry["type"].stringValue();
                types[m].insert(type);
                // The type's prefix picks the key that holds the item: wp_ gives wp, st_ gives st,
                // anything else gives icon. For example, good_info gives icon.
                const char* target = type.starts_with("wp_") ? "wp" : type.starts_with("st_") ? "st" : "icon";
                // An _info notice about an item must name it with a positive id. follow_info and
                // campaign_info are exempt, as they carry no item.
                if (type.ends_with("_info") && type != "follow_info" && type != "campaign_info")
                    EXPECT_GT(entry[target]["id"].intValue(), 0) << type;
                EXPECT_TRUE(entry["from"].asDict()) << type;
            }
        }
    }
    // The news mode holds exactly these five types, while user_action must hold at least the ten
    // listed below.
    EXPECT_EQ(types[0], (std::set<std::string>{"news", "direct_message", "icon_info", "wp_info", "st_info"}));
    for (const char* type : {"good_info", "comment_info", "follow_info", "reply_info", "wp_good_info",
                             "wp_comment_info", "wp_reply_info", "st_good_info", "st_comment_info", "st_reply_info"})
        EXPECT_TRUE(types[1].contains(type)) << type;
    EXPECT_GT(totals[1], 20);
    // The two modes' counts add up to every news row of the user.
    EXPECT_EQ(totals[0] + totals[1], count("SELECT COUNT(*) AS n FROM news WHERE user_id = ?", {kDemo}));

    // The count must be positive first, so its drop to 0 shows that allread had something to mark.
    ASSERT_GT(post("/news/count").json()["result"]["count"].intValue(), 0);
    EXPECT_EQ(post("/news/allread").json()["status"].intValue(), 1);
    EXPECT_EQ(post("/news/count").json()["result"]["count"].intValue(), 0);
}

TEST_F(FeedNewsRoutes, AMessageIsTheUsersOwnDirectMessage) {
    // Fetches the id of one of demo's direct messages and of one of its plain notices.
    const long long message =
        count("SELECT id AS n FROM news WHERE user_id = ? AND type = 'direct_message' LIMIT 1", {kDemo});
    const long long notice = count("SELECT id AS n FROM news WHERE user_id = ? AND type = 'news' LIMIT 1", {kDemo});
    signIn(kDemo);
    const kit::Value reply = post("/message/detail", {{"target_message_id", std::to_string(message)}}).json();
    ASSERT_EQ(reply["status"].intValue(), 1);
    EXPECT_FALSE(reply["result"]["Message"]["title"].stringValue().empty());
    EXPECT_FALSE(reply["result"]["Message"]["description"].stringValue().empty());
    // A plain notice is refused by the message route, and a different signed-in user is refused
    // demo's own message.
    EXPECT_EQ(post("/message/detail", {{"target_message_id", std::to_string(notice)}}).json()["status"].intValue(), 0);
    signIn(kAki);
    EXPECT_EQ(post("/message/detail", {{"target_message_id", std::to_string(message)}}).json()["status"].intValue(), 0);
}

// A notice about an item names it, and carries its picture, only while its reader may reach it.
TEST_F(FeedNewsRoutes, ANoticeNamesAnItemItsReaderMayNotReachNoMore) {
    signIn(kDemo);
    // Takes demo's first good_info notice about an icon, then that icon's id and the lowest-id
    // user other than demo.
    const long long news = count("SELECT news.id AS n FROM news JOIN items ON items.id = news.item_id"
                                 " WHERE news.user_id = ? AND items.kind = 'icon' AND news.type = 'good_info'"
                                 " ORDER BY news.id LIMIT 1", {kDemo});
    ASSERT_GT(news, 0);
    const long long item = count("SELECT item_id AS n FROM news WHERE id = ?", {news});
    const long long other = count("SELECT id AS n FROM users WHERE id <> ? ORDER BY id LIMIT 1", {kDemo});
    // Scans up to ten pages of user_action for that notice. When it is not found, a null Value is
    // returned, which fails the dict check below.
    auto shown = [&] {
        for (int page = 1; page <= 10; ++page) {
            const kit::Value reply = this->news("user_action", std::to_string(page));
            for (const auto& entry : *reply["result"]["lists"].asArray())
                if (entry["id"].integerValue() == news) return entry;
        }
        return kit::Value();
    };
    struct Case {
        const char* what;
        long long owner;
        int open;
        bool named;
    };
    // The reader's own item stays named even when private; another user's item is named only while
    // public.
    for (const Case& c : {Case{"the reader's own private item", kDemo, 0, true},
                          Case{"another's public item", other, 1, true},
                          Case{"another's private item", other, 0, false}}) {
        SCOPED_TRACE(c.what);
        // Each case rewrites the item's owner and openness directly in the store. The cases run in
        // order against the same row.
        openStore()->execute("UPDATE items SET user_id = ?, is_open = ? WHERE id = ?", {c.owner, c.open, item});
        const kit::Value entry = shown();
        ASSERT_TRUE(entry.asDict());
        EXPECT_EQ(entry["icon"]["id"].integerValue(), c.named ? item : 0);
        const kit::Dict row = openStore()->queryRow("SELECT image FROM items WHERE id = ?", {item});
        // The whole serialized entry is searched, so the item's image path must appear nowhere in
        // it, not just under "icon".
        EXPECT_EQ(kit::json::write(entry).find(row["image"].stringValue()) != std::string::npos, c.named);
    }
}

// For each kind, /good and /nogood must echo the target id under the same key it was sent with.
TEST_F(FeedNewsRoutes, LikeRepliesNameTheItem) {
    signIn(kDemo);
    for (const auto& [kind, key] :
         {std::pair{"icon", "target_icon_id"}, std::pair{"wp", "target_wp_id"}, std::pair{"st", "target_st_id"}}) {
        SCOPED_TRACE(kind);
        // The lowest id of each kind is used as the target.
        const long long id = count("SELECT id AS n FROM items WHERE kind = ? ORDER BY id LIMIT 1", {kind});
        for (const char* way : {"/good", "/nogood"}) {
            const kit::Value reply = post(std::string("/") + kind + way, {{key, std::to_string(id)}}).json();
            ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
            EXPECT_EQ(reply["result"][key].integerValue(), id);
        }
    }
}

}  // namespace
}  // namespace servicetest
