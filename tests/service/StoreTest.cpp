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

class StoreTest : public support::SandboxTest {
protected:
    void SetUp() override {
        support::SandboxTest::SetUp();
        store = service::Store::open(home / "store.sqlite");
        ASSERT_TRUE(store);
    }
    std::unique_ptr<service::Store> store;
};

constexpr const char* kInsert = "INSERT INTO notices (key, value) VALUES (?, ?)";
constexpr const char* kRead = "SELECT value FROM notices WHERE key = ?";

TEST_F(StoreTest, AStatementThatFailedRunsAgainWithItsNewValues) {
    store->execute(kInsert, {"ticker", "first"});
    EXPECT_THROW(store->execute(kInsert, {"ticker", "again"}), service::StoreError);  // key taken
    const kit::Value picture(kit::Image::filled(1, 1, 0xFFFFFFFF));
    EXPECT_THROW(store->execute(kInsert, {"banner", picture}), service::StoreError);  // not a stored type
    EXPECT_THROW(store->execute(kInsert, {"version"}), service::StoreError);        // value left unbound

    store->execute(kInsert, {"version", "2.0"});
    EXPECT_EQ(store->queryRow(kRead, {"ticker"})["value"].stringValue(), "first");
    EXPECT_EQ(store->queryRow(kRead, {"version"})["value"].stringValue(), "2.0");
    EXPECT_TRUE(store->queryRow(kRead, {"banner"}).empty());
    EXPECT_EQ(store->query("SELECT key FROM notices").size(), 2u);
}

TEST_F(StoreTest, AnUnfinishedQueryLeavesNoLockBehind) {
    store->execute(kInsert, {"a", "1"});
    store->execute(kInsert, {"b", "2"});
    EXPECT_FALSE(store->queryRow("SELECT key FROM notices ORDER BY key").empty());  // one row of two read
    auto other = service::Store::open(home / "store.sqlite");
    ASSERT_TRUE(other);
    other->transaction([&] { other->execute("DELETE FROM notices WHERE key = ?", {"a"}); });
    EXPECT_EQ(store->query("SELECT key FROM notices").size(), 1u);
}

// The lookups the routes make by an item's likes, a user's followers and a user's newest news go
// through an index, also in a file made before the indexes were: it keeps its data and gets them.
TEST_F(StoreTest, AnOlderFileKeepsItsDataAndGetsTheIndexes) {
    store->execute(kInsert, {"ticker", "kept"});
    for (const auto& index : store->query("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"))
        store->execute("DROP INDEX " + index["name"].stringValue());
    store.reset();
    store = service::Store::open(home / "store.sqlite");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->queryRow(kRead, {"ticker"})["value"].stringValue(), "kept");
    EXPECT_FALSE(std::filesystem::exists(home / "store.sqlite.old-1"));

    const struct {
        const char* name;
        const char* sql;
    } lookups[] = {
        {"likes of an item", "SELECT user_id FROM likes WHERE item_id = 1"},
        {"followers of a user", "SELECT user_id FROM follows WHERE follow_id = 1"},
        {"news of a user, newest first", "SELECT id FROM news WHERE user_id = 1 ORDER BY created DESC"},
    };
    for (const auto& lookup : lookups) {
        std::string plan;
        for (const auto& step : store->query(std::string("EXPLAIN QUERY PLAN ") + lookup.sql))
            plan += step["detail"].stringValue() + "; ";
        EXPECT_TRUE(plan.starts_with("SEARCH")) << lookup.name << ": " << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << lookup.name << ": " << plan;
    }
}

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
