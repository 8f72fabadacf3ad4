// Each item keeps its number of comments in its row: a file made before it did gets the counts when
// it is opened, once; every comment written or deleted changes them in its own transaction; the
// feed, the comment list, the detail page and the sort by comments read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListSearch.h"
#include "LocalServiceFixture.h"
#include "Store.h"
#include "foundation/Json.h"
#include "support/SandboxFixture.h"

namespace servicetest {
namespace {

constexpr const char* kCounted = "SELECT comment_count AS n FROM items WHERE id = ?";
constexpr const char* kCounting = "SELECT COUNT(*) AS n FROM comments WHERE item_id = ?";
constexpr const char* kComment = "INSERT INTO comments (item_id, user_id, text, created) VALUES (?, 1, 'c', ?)";

class CommentCountFile : public support::SandboxTest {
protected:
    void SetUp() override {
        support::SandboxTest::SetUp();
        file = home / "service.sqlite";
        store = service::Store::open(file);
        ASSERT_TRUE(store);
        store->execute("INSERT INTO users (id, name, password, created) VALUES (1, 'a', '', '2013-01-01')");
        for (int item = 1; item <= 3; ++item)
            store->execute("INSERT INTO items (id, kind, user_id, name, image, created) VALUES (?, 'icon', 1, 'i', 'p', ?)",
                           {item, "2013-01-0" + std::to_string(item)});
    }
    // Takes the file back to what the service made before items kept their count.
    void makeOlder() {
        for (const char* trigger : {"comment_counted", "comment_uncounted", "comment_moved"})
            store->execute(std::string("DROP TRIGGER ") + trigger);
        store->execute("DROP INDEX items_by_comment_count");
        store->execute("ALTER TABLE items DROP COLUMN comment_count");
    }
    void reopen() {
        store.reset();
        store = service::Store::open(file);
        ASSERT_TRUE(store);
    }
    long long number(const char* sql, long long item) { return store->queryRow(sql, {item})["n"].integerValue(); }

    std::filesystem::path file;
    std::unique_ptr<service::Store> store;
};

TEST_F(CommentCountFile, AnOlderFileGetsItsCountsAtOpenOnce) {
    const int comments[] = {0, 1, 7};  // items 1, 2, 3
    makeOlder();
    for (int item = 1; item <= 3; ++item)
        for (int c = 0; c < comments[item - 1]; ++c) store->execute(kComment, {item, c});
    reopen();
    EXPECT_FALSE(std::filesystem::exists(home / "service.sqlite.old-1"));  // kept, not set aside
    for (int item = 1; item <= 3; ++item) EXPECT_EQ(number(kCounted, item), comments[item - 1]) << "item " << item;

    // Counted at the first open only: a later open leaves the stored numbers alone.
    store->execute("UPDATE items SET comment_count = 40 WHERE id = 3");
    reopen();
    EXPECT_EQ(number(kCounted, 3), 40);
}

TEST_F(CommentCountFile, WritingMovingAndDeletingCommentsKeepTheCounts) {
    const struct {
        const char* step;
        const char* sql;
        kit::Array params;
    } steps[] = {
        {"written", kComment, {1, 0}},
        {"written again", kComment, {1, 1}},
        {"written on another", kComment, {2, 2}},
        {"moved", "UPDATE comments SET item_id = 3 WHERE created = 1", {}},
        {"deleted", "DELETE FROM comments WHERE created = 0", {}},
        {"all of an item deleted", "DELETE FROM comments WHERE item_id = ?", {3}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        store->execute(step.sql, step.params);
        for (int item = 1; item <= 3; ++item) EXPECT_EQ(number(kCounted, item), number(kCounting, item)) << item;
    }
}

TEST_F(CommentCountFile, ACommentRolledBackLeavesTheCountAsItWas) {
    EXPECT_THROW(store->transaction([&] {
        store->execute(kComment, {1, 0});
        store->execute(kComment, {99, 0});  // no such item
    }),
                 service::StoreError);
    EXPECT_EQ(number(kCounted, 1), 0);
}

// The search's sort by comments reads the kind's items in the order of an index, with no sorting of its own.
TEST_F(CommentCountFile, TheSortByCommentsGoesThroughAnIndex) {
    const service::Selection icons =
        service::searchedItems(service::kListKinds[0], {{"sort", "comment"}}, *store, nullptr);
    const service::Statement page = service::pageStatement(icons, 1, 20);
    std::string plan;
    for (const auto& step : store->query("EXPLAIN QUERY PLAN " + page.sql, page.params))
        plan += step["detail"].stringValue() + "; ";
    EXPECT_NE(plan.find("items_by_comment_count"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

class CommentCountRoutes : public LocalServiceTest {
protected:
    void SetUp() override {
        LocalServiceTest::SetUp();
        store = openStore();
        ASSERT_TRUE(store);
        signIn(kDemo);
    }
    long long counted(long long item) {
        return store->queryRow("SELECT COUNT(*) AS n FROM comments WHERE item_id = ?", {item})["n"].integerValue();
    }
    // Every count the service tells of the item agrees with its comments.
    void expectCountsOf(long long item) {
        const long long n = counted(item);
        const std::string id = std::to_string(item);
        EXPECT_EQ(post("/comment/lists", {{"mode", "icon"}, {"target_icon_id", id}, {"page", "0"}})
                      .json()["result"]["count"]
                      .integerValue(),
                  n);
        EXPECT_EQ(post("/icon/detail", {{"target_icon_id", id}}).json()["result"]["comments"]["count"].integerValue(),
                  n);
        bool inFeed = false;
        const kit::Value feed = post("/feed/lists", {{"page", "1"}, {"limit", "100"}}).json();
        for (const auto& entry : *feed["result"]["lists"].asArray())
            if (entry["id"].integerValue() == item) {
                inFeed = true;
                EXPECT_EQ(entry["comments"].integerValue(), n);
            }
        EXPECT_TRUE(inFeed);
    }

    std::unique_ptr<service::Store> store;
};

TEST_F(CommentCountRoutes, WrittenAndDeletedCommentsAreCountedEverywhere) {
    const long long item =
        store->queryRow("SELECT items.id FROM items JOIN follows ON follows.follow_id = items.user_id"
                        " WHERE follows.user_id = ? AND items.kind = 'icon' AND items.is_open = 1"
                        " ORDER BY items.created DESC LIMIT 1",
                        {kDemo})["id"]
            .integerValue();
    ASSERT_NE(item, 0);
    expectCountsOf(item);
    for (const char* text : {"first", "second"})
        ASSERT_EQ(post("/comment/make", {{"mode", "icon"}, {"target_icon_id", std::to_string(item)}, {"comment", text}})
                      .json()["status"]
                      .intValue(),
                  1);
    expectCountsOf(item);
    const auto written = store->queryRow("SELECT id FROM comments WHERE item_id = ? AND text = 'first'", {item})["id"];
    ASSERT_EQ(post("/comment/delete", {{"mode", "icon"}, {"target_comment_id", std::to_string(written.integerValue())}})
                  .json()["status"]
                  .intValue(),
              1);
    expectCountsOf(item);
}

// The order by comments is the order of the items' comments counted one by one, ties newest first.
TEST_F(CommentCountRoutes, TheSortByCommentsKeepsItsOrder) {
    const auto icons = store->query("SELECT id FROM items WHERE kind = 'icon' AND is_open = 1 ORDER BY id LIMIT 4");
    ASSERT_EQ(icons.size(), 4u);
    store->transaction([&] {  // an old item ahead, and ties of the sample's counts
        for (int c = 0; c < 60; ++c) store->execute(kComment, {icons[3]["id"], c});
        for (int c = 0; c < 2; ++c) store->execute(kComment, {icons[c]["id"], c});
    });
    std::vector<long long> expected;
    for (const auto& row : store->query(
             "SELECT id FROM items WHERE kind = 'icon' AND is_open = 1 ORDER BY"
             " (SELECT COUNT(*) FROM comments WHERE comments.item_id = items.id) DESC, created DESC, id DESC LIMIT 100"))
        expected.push_back(row["id"].integerValue());
    const kit::Value reply = post("/icon/search", {{"sort", "comment"}, {"limit", "100"}, {"page", "1"}}).json();
    ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
    std::vector<long long> sorted;
    for (const auto& entry : *reply["result"]["lists"].asArray()) sorted.push_back(entry["id"].integerValue());
    EXPECT_EQ(sorted, expected);
    EXPECT_EQ(sorted.front(), icons[3]["id"].integerValue());
}

}  // namespace
}  // namespace servicetest
