// The blocked users against the local service.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "UserListScreenFixture.h"
#include "community/BlockListCell.h"
#include "community/BlockUserListViewController.h"
#include "community/UserPageTopViewController.h"
#include "core/UVUser.h"
#include "core/ui/LoadMoreCell.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Bundle.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/TableView.h"

namespace userlisttest {
namespace {

class BlockedUsers : public UserListScreenTest {
protected:
    // Logs in as kDemo first; the store checks in these tests are all made for that user.
    std::shared_ptr<BlockUserListViewController> open() {
        logIn(kDemo);
        auto screen = BlockUserListViewController::create();
        show(screen);
        return screen;
    }
    // Scrolls the row to the bottom without animation and lays out the table so its cell exists;
    // in these tests, showing the last row is what asks for the next page.
    static std::shared_ptr<kit::TableViewCell> row(BlockUserListViewController& screen, int index) {
        auto& table = *screen.tableView();
        table.scrollToRowAtIndexPath({0, index}, kit::TableViewScrollPosition::Bottom, false);
        table.layoutSubviews();
        return table.cellForRowAtIndexPath({0, index});
    }
    static int rows(BlockUserListViewController& screen) { return screen.tableView()->numberOfRowsInSection(0); }
    bool blocks(int user, int target) const {
        // True only when the store has a blocks row from user to target.
        return !store->queryRow("SELECT 1 AS yes FROM blocks WHERE user_id = ? AND block_id = ?", {user, target}).empty();
    }
};

TEST_F(BlockedUsers, PagesOfTenAreAskedOneAtATimeAndAFailedOneAgain) {
    addUsers(23, 0, kDemo);  // 25 with chika and dan
    listen("uVConnectionDidReceivesData");
    auto screen = open();
    // Ten users, plus the load-more row.
    EXPECT_EQ(rows(*screen), 11);
    EXPECT_TRUE(std::dynamic_pointer_cast<LoadMoreCell>(row(*screen, 10)));
    row(*screen, 0);
    row(*screen, 10);  // shown again before the page is asked: still one request
    // With the service reset, the page request fails and the row count stays at 11; restart brings
    // the service back, and showing the last row asks for that same page again.
    server.reset();
    settle();
    EXPECT_EQ(rows(*screen), 11);
    restart();
    row(*screen, 0);
    row(*screen, 10);
    settle();
    // 25 users: pages 0, 1 and 2 add 10, 10 and 5 rows, and after the last page there is no
    // load-more row.
    EXPECT_EQ(rows(*screen), 21);
    row(*screen, 20);
    settle();
    EXPECT_EQ(rows(*screen), 25);
    std::vector<std::string> pages;
    for (const auto& params : sent("uVConnectionDidReceivesData")) {
        // Every recorded request asks for 10 users per page.
        EXPECT_EQ(params["limit"].stringValue(), "10");
        pages.push_back(params["page"].stringValue());
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"0", "1", "2"}));
}

// A count above the users the service has ends the list at the first page that adds none: kept at
// the end for 30 s, the list asks its second page once and shows no load-more row after it.
TEST_F(BlockedUsers, AnInflatedCountEndsAtThePageThatAddsNoUser) {
    // Both an oversized count and the largest int64 must stop the paging once a page adds nobody.
    for (const std::int64_t count : {std::int64_t{1000}, std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(count);
        auto replies = rewriteResults("/user/search", [count](kit::Dict& result, int) { result.set("count", count); });
        auto screen = open();
        for (int second = 0; second < 30; ++second) {
            // Shows the last row once a second for 30 s, enough time for any repeated request to
            // show up.
            row(*screen, rows(*screen) - 1);
            ASSERT_TRUE(kit::driver::wait(1));
        }
        // Only the two blocked users are listed, there is no load-more row, exactly two replies
        // came back, and Pages stays at 1.
        EXPECT_EQ(screen->userList().size(), 2u);
        EXPECT_EQ(rows(*screen), 2);
        EXPECT_EQ(*replies, 2);
        EXPECT_EQ(screen->Pages(), 1);
        // Popped and settled, so the next count runs on a fresh screen.
        navigation()->popViewController(false);
        settle();
    }
}

TEST_F(BlockedUsers, AnUnblockedUserStaysListedAndCanBeBlockedAgain) {
    auto screen = open();
    ASSERT_EQ(rows(*screen), 2);
    auto chika = std::dynamic_pointer_cast<BlockListCell>(row(*screen, 0));
    ASSERT_TRUE(chika);
    // A blocked user's button starts out selected.
    EXPECT_TRUE(chika->block_button()->isSelected());
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(chika->block_button())));
    settle();
    // The first row is user 4; unblocking removes the store row but leaves the user in the list.
    EXPECT_FALSE(blocks(kDemo, 4));
    chika = std::dynamic_pointer_cast<BlockListCell>(row(*screen, 0));
    EXPECT_FALSE(chika->block_button()->isSelected());
    EXPECT_TRUE(chika->block_button()->isEnabled());
    EXPECT_EQ(rows(*screen), 2);
    // The same button puts the block back.
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(chika->block_button())));
    settle();
    EXPECT_TRUE(blocks(kDemo, 4));
    EXPECT_TRUE(std::dynamic_pointer_cast<BlockListCell>(row(*screen, 0))->block_button()->isSelected());
}

TEST_F(BlockedUsers, ARefusedToggleLeavesTheRowReadyToTryAgain) {
    auto screen = open();
    auto chika = std::dynamic_pointer_cast<BlockListCell>(row(*screen, 0));
    // Deleting every session makes the service refuse the toggle.
    store->execute("DELETE FROM sessions");
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(chika->block_button())));
    settle();
    EXPECT_EQ(alertTitle(), kit::Bundle::main().localizedString("Error"));
    chika = std::dynamic_pointer_cast<BlockListCell>(row(*screen, 0));
    // After the error the button is enabled and selected again, as it was before the tap.
    EXPECT_TRUE(chika->block_button()->isEnabled());
    EXPECT_TRUE(chika->block_button()->isSelected());
}

TEST_F(BlockedUsers, AnEmptyListIsOneBlankRowThatOpensNothing) {
    store->execute("DELETE FROM blocks");
    auto screen = open();
    // An empty list still shows one row, with blank text, and its load indicator is stopped.
    ASSERT_EQ(rows(*screen), 1);
    EXPECT_TRUE(row(*screen, 0)->textLabel()->text().empty());
    EXPECT_FALSE(screen->LoadIndicator()->isAnimating());
    kit::driver::selectRow({0, 0});
    settle();
    // Selecting the blank row leaves the list in front.
    EXPECT_EQ(front(), screen);
}

TEST_F(BlockedUsers, ARowOpensTheUsersPage) {
    auto screen = open();
    ASSERT_TRUE(kit::driver::selectRow({0, 1}));
    settle();
    auto page = std::dynamic_pointer_cast<UserPageTopViewController>(front());
    ASSERT_TRUE(page);
    // The second row belongs to user 5.
    EXPECT_EQ(page->userID(), 5);
}

}  // namespace
}  // namespace userlisttest
