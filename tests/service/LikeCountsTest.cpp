// Like counts are the number of their rows: in fresh sample data, after likes come and go, and in
// a file made before the service counted them. The counts are read on connections that only read.
#include <gtest/gtest.h>

#include <string>

#include "LocalServiceFixture.h"
#include "Server.h"
#include "Store.h"

namespace servicetest {
namespace {

using LikeCounts = LocalServiceTest;

// Counts the items whose goods differ from their rows in likes, plus the home images whose likes
// differ from their rows in home_image_likes; 0 means every counter matches.
constexpr const char* kCountsApart =
    "SELECT (SELECT COUNT(*) FROM items WHERE goods != (SELECT COUNT(*) FROM likes WHERE item_id = items.id))"
    " + (SELECT COUNT(*) FROM home_images WHERE likes !="
    " (SELECT COUNT(*) FROM home_image_likes WHERE home_image_id = home_images.id)) AS n";

TEST_F(LikeCounts, FreshSampleDataCountsItsRows) {
    // A second server starts on an empty folder under home and builds its sample data there; it is
    // read through a reader connection.
    const std::filesystem::path fresh = home / "fresh-service";
    service::Options options;
    options.dataFolder = fresh;
    std::string whyNot;
    auto made = service::Server::start(options, &whyNot);
    ASSERT_TRUE(made) << whyNot;
    auto store = service::Store::openReader(fresh / service::kDataFileName);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->queryRow(kCountsApart)["n"].integerValue(), 0);
    // Item 1 is expected to have a counter of 4 in fresh sample data.
    EXPECT_EQ(store->queryRow("SELECT goods FROM items WHERE id = 1")["goods"].integerValue(), 4);
}

TEST_F(LikeCounts, CountsFollowLikesAndAnOlderFileGetsThemAtStart) {
    signIn(kBen);
    // Two likes of icon 2, a like of home image 1 and kAki's unlike of icon 1 must all leave the
    // counters equal to their rows.
    post("/icon/good", {{"target_icon_id", "2"}});
    post("/homeimage/good", {{"target_homeimage_id", "1"}});
    signIn(kAki);
    post("/icon/good", {{"target_icon_id", "2"}});
    post("/icon/nogood", {{"target_icon_id", "1"}});
    const auto reader = [&] { return service::Store::openReader(dataFolder / service::kDataFileName); };
    EXPECT_EQ(reader()->queryRow(kCountsApart)["n"].integerValue(), 0);

    // The server is stopped before its triggers are dropped and two counters are set by hand, so
    // that exactly two counters are off, as the ASSERT shows.
    server.reset();
    auto store = openStore();
    for (const char* trigger : {"like_counted", "like_uncounted", "capture_like_counted", "capture_like_uncounted"})
        store->execute(std::string("DROP TRIGGER ") + trigger);
    store->execute("UPDATE items SET goods = 77 WHERE id = 3");
    store->execute("UPDATE home_images SET likes = 9 WHERE id = 2");
    store.reset();
    ASSERT_EQ(reader()->queryRow(kCountsApart)["n"].integerValue(), 2);
    // On restart the server must recount both counters from their rows.
    restart();
    EXPECT_EQ(reader()->queryRow(kCountsApart)["n"].integerValue(), 0);
}

}  // namespace
}  // namespace servicetest
