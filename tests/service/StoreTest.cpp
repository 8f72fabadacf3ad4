// The store runs each statement text again from a clean state, also after a run that failed; a
// reading connection sees what the writer committed and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Store.h"
#include "support/SandboxFixture.h"
#include "ui/Image.h"

namespace servicetest {
namespace {

// Each test gets a fresh sandbox home and a store file in it. ASSERT_TRUE stops the test if open
// returns nothing.
class StoreTest : public support::SandboxTest {
protected:
    void SetUp() override {
        support::SandboxTest::SetUp();
        store = service::Store::open(home / "store.sqlite");
        ASSERT_TRUE(store);
    }
    std::unique_ptr<service::Store> store;
};

// Both texts are reused across calls, so every run below goes through the same statement text,
// before and after failures.
constexpr const char* kInsert = "INSERT INTO notices (key, value) VALUES (?, ?)";
constexpr const char* kRead = "SELECT value FROM notices WHERE key = ?";

TEST_F(StoreTest, AStatementThatFailedRunsAgainWithItsNewValues) {
    store->execute(kInsert, {"ticker", "first"});
    // notices keys are unique, so a second "ticker" fails.
    EXPECT_THROW(store->execute(kInsert, {"ticker", "again"}), service::StoreError);  // key taken
    const kit::Value picture(kit::Image::filled(1, 1, 0xFFFFFFFF));
    EXPECT_THROW(store->execute(kInsert, {"banner", picture}), service::StoreError);  // not a stored type
    // One value for two placeholders leaves the second unbound.
    EXPECT_THROW(store->execute(kInsert, {"version"}), service::StoreError);        // value left unbound

    // The text that failed three times runs with new values, and nothing from the failed bindings
    // remains. No "banner" row exists and there are exactly two rows.
    store->execute(kInsert, {"version", "2.0"});
    EXPECT_EQ(store->queryRow(kRead, {"ticker"})["value"].stringValue(), "first");
    EXPECT_EQ(store->queryRow(kRead, {"version"})["value"].stringValue(), "2.0");
    EXPECT_TRUE(store->queryRow(kRead, {"banner"}).empty());
    EXPECT_EQ(store->query("SELECT key FROM notices").size(), 2u);
}

TEST_F(StoreTest, AnUnfinishedQueryLeavesNoLockBehind) {
    store->execute(kInsert, {"a", "1"});
    store->execute(kInsert, {"b", "2"});
    // queryRow reads one of the two rows, leaving the query unfinished. If that held a lock, the
    // second connection's delete would fail.
    EXPECT_FALSE(store->queryRow("SELECT key FROM notices ORDER BY key").empty());  // one row of two read
    auto other = service::Store::open(home / "store.sqlite");
    ASSERT_TRUE(other);
    other->transaction([&] { other->execute("DELETE FROM notices WHERE key = ?", {"a"}); });
    // The first connection sees the other's committed delete.
    EXPECT_EQ(store->query("SELECT key FROM notices").size(), 1u);
}

// The lookups the routes make go through an index, also in a file made before the indexes were:
// it keeps its data and gets them. A page of items in an order needs no sort of them all (at
// most of the ties of the index's order), and a count by what a search narrows by reads the
// index alone.
TEST_F(StoreTest, AnOlderFileKeepsItsDataAndGetsTheIndexes) {
    // Written before the indexes are dropped, to show the row survives the reopen.
    store->execute(kInsert, {"ticker", "kept"});
    // sql IS NOT NULL skips the indexes SQLite makes itself for UNIQUE and PRIMARY KEY
    // constraints, which cannot be dropped.
    for (const auto& index : store->query("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"))
        store->execute("DROP INDEX " + index["name"].stringValue());
    store.reset();
    // Reopening the file that now has no indexes must bring them back.
    store = service::Store::open(home / "store.sqlite");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->queryRow(kRead, {"ticker"})["value"].stringValue(), "kept");
    // The open worked on the file in place and did not set it aside under that name.
    EXPECT_FALSE(std::filesystem::exists(home / "store.sqlite.old-1"));

    constexpr const char* kPublic = " FROM items WHERE kind = 'icon' AND is_open = 1 AND in_review = 0";
    // Each lookup names the index its plan must use. In the tag count, SQLite's CROSS JOIN keeps
    // item_tags as the outer table, so the search starts from its tag index.
    const struct {
        const char* name;
        std::string sql;
        const char* index;  // as the plan names it
    } lookups[] = {
        {"likes of an item", "SELECT user_id FROM likes WHERE item_id = 1", "INDEX likes_by_item"},
        {"followers of a user", "SELECT user_id FROM follows WHERE follow_id = 1", "INDEX follows_by_followed"},
        {"news of a user, newest first", "SELECT id FROM news WHERE user_id = 1 ORDER BY created DESC",
         "INDEX news_by_user"},
        {"unread news of a user, counted", "SELECT COUNT(*) FROM news WHERE user_id = 1 AND is_read = 0",
         "COVERING INDEX unread_news_by_user"},
        {"news of a user but of some types, counted",
         "SELECT COUNT(*) FROM news WHERE user_id = 1 AND type NOT IN ('news', 'direct_message')",
         "COVERING INDEX news_by_user_and_type"},
        {"public items of a kind by name, newest first",
         std::string("SELECT id, image") + kPublic + " AND name LIKE '%a%' ORDER BY created DESC, id DESC",
         "INDEX public_items_by_date"},
        {"public items of a kind by name, counted", std::string("SELECT COUNT(*)") + kPublic + " AND name LIKE '%a%'",
         "COVERING INDEX public_items_by_date"},
        {"public items of a kind by category, counted",
         std::string("SELECT COUNT(*)") + kPublic + " AND category_id = 1", "COVERING INDEX public_items_by_date"},
        {"public items of a kind, most downloaded first",
         std::string("SELECT id, image") + kPublic + " ORDER BY downloads DESC, id", "INDEX public_items_by_downloads"},
        {"public items of a kind, most liked first",
         std::string("SELECT id, image") + kPublic + " ORDER BY goods DESC, downloads DESC, id",
         "INDEX public_items_by_likes"},
        {"public items of a user, newest first",
         "SELECT id, image FROM items WHERE user_id = 1 AND is_open = 1 AND in_review = 0"
         " ORDER BY created DESC, id DESC",
         "INDEX items_by_user"},
        {"the newest item's date", "SELECT MAX(created) FROM items", "INDEX items_by_date"},
        {"public items of a kind with a tag, counted",
         "SELECT COUNT(*) FROM item_tags CROSS JOIN items ON items.id = item_tags.item_id WHERE items.kind = 'icon'"
         " AND items.is_open = 1 AND items.in_review = 0 AND item_tags.tag_id = 1",
         "INDEX item_tags_by_tag"},
    };
    // The plan's detail rows are joined with "; ". The first step must be a SEARCH, not a SCAN,
    // and the named index must appear. "TEMP B-TREE FOR ORDER BY" means a sort of every matching
    // row. A sort of only the ties, reported as "RIGHT PART OF" or "LAST TERM OF" ORDER BY, does
    // not contain that text, so it passes.
    for (const auto& lookup : lookups) {
        std::string plan;
        for (const auto& step : store->query("EXPLAIN QUERY PLAN " + lookup.sql))
            plan += step["detail"].stringValue() + "; ";
        EXPECT_TRUE(plan.starts_with("SEARCH")) << lookup.name << ": " << plan;
        EXPECT_NE(plan.find(lookup.index), std::string::npos) << lookup.name << ": " << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE FOR ORDER BY"), std::string::npos) << lookup.name << ": " << plan;
    }
}

// The reader opens before anything is written, and it sees the later commit without reopening. Its
// insert throws and leaves no row on the writer's side. Opening a reader on a file that does not
// exist fails.
TEST_F(StoreTest, AReaderSeesEveryCommitAndRefusesToWrite) {
    auto reader = service::Store::openReader(home / "store.sqlite");
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->queryRow(kRead, {"ticker"}).empty());
    store->execute(kInsert, {"ticker", "first"});
    EXPECT_EQ(reader->queryRow(kRead, {"ticker"})["value"].stringValue(), "first");
    EXPECT_THROW(reader->execute(kInsert, {"other", "refused"}), service::StoreError);
    EXPECT_TRUE(store->queryRow(kRead, {"other"}).empty());
    EXPECT_FALSE(service::Store::openReader(home / "missing.sqlite"));
}

}  // namespace
}  // namespace servicetest
