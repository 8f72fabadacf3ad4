/*
 * Tests for the user ranking screen against a rigged /ranking/search handler whose reply size
 * depends on the scope parameter, so the weekly and total tabs get different user counts. Each
 * test opens the screen, then checks the parameters it sent, its rows, row heights, cells and
 * where a tap leads. A tap is followed by settle before anything is read, and paramsSentTo counts
 * the requests, which is how a test tells a fresh fetch from a stored reply.
 */
#include <gtest/gtest.h>

#include "ListScreenFixture.h"
#include "community/MyPageTopViewController.h"
#include "community/UserPageTopViewController.h"
#include "core/AppSettings.h"
#include "core/ReplyCache.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LoadMoreCell.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "lists/UserRankCell.h"
#include "lists/UserRankingViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace liststest {
namespace {

namespace driver = kit::driver;

class UserRanking : public ListScreenTest {
protected:
    // Answers the user ranking with `weekly` and `total` users; user i has the id 500 + i and
    // `followers[i % size]` followers.
    void serveUsers(int weekly, int total, std::vector<int> followers = {3});
};

void UserRanking::serveUsers(int weekly, int total, std::vector<int> followers) {
    // The handler copies weekly, total and followers; any scope other than "weekly" gets the total
    // count, and followers must not be empty because the index is taken modulo its size.
    serve("/ranking/search", [=](const kit::Dict& params) {
        const int count = params["scope"].stringValue() == "weekly" ? weekly : total;
        kit::Array lists;
        for (int i = 0; i < count; ++i)
            lists.push_back(kit::Dict{{"user_id", 500 + i},
                                      {"user_name", "user " + std::to_string(i)},
                                      {"user_image", i == 0 ? "" : "http://127.0.0.1:1/u/" + std::to_string(i) + ".png"},
                                      {"follower_num", followers[static_cast<std::size_t>(i) % followers.size()]}});
        // The reply carries only lists, with no page or count.
        return kit::Dict{{"status", 1}, {"result", kit::Dict{{"lists", std::move(lists)}}}};
    });
}

double height(UserRankingViewController& ranking, int row) {
    return ranking.user_table()->rectForRowAtIndexPath({0, row}).height();
}

TEST_F(UserRanking, FiftyWeeklyUsersShowTenAtATimeWithBannersEveryTenthRow) {
    serveUsers(50, 7);
    auto ranking = open<UserRankingViewController>();
    const auto sent = paramsSentTo("/ranking/search");
    ASSERT_EQ(sent.size(), 1u);
    // The page and limit go out as strings, "0" and "50", and the comparison covers the whole
    // dictionary, so any extra parameter fails the test.
    EXPECT_EQ(sent[0], (kit::Dict{{"ranking_type", "user"}, {"scope", "weekly"}, {"page", "0"}, {"limit", "50"}}));
    EXPECT_EQ(ranking->title(), "Popular users");
    EXPECT_EQ(ranking->getCacheFileName(0), AppSettings::shared().apiURL("/ranking/search") + "/user/weekly?locale_id=0");
    // The weekly reply is stored under that name and is still fresh with a maximum age of 3600.
    EXPECT_TRUE(ReplyCache::freshReply(ranking->getCacheFileName(0), 3600).has_value());
    auto& table = *ranking->user_table();
    // Eleven rows are ten users plus a load-more row; after revealAll the table has exactly 50
    // rows, so no load-more row stays once every user is shown.
    EXPECT_EQ(table.numberOfRowsInSection(0), 11);
    revealAll(table);
    EXPECT_EQ(table.numberOfRowsInSection(0), 50);
    // Every tenth row (9, 19, … 49) is 113 high to fit its banner, against 63 for an ordinary row
    // such as row 8.
    for (int row : {9, 19, 29, 39, 49}) EXPECT_EQ(height(*ranking, row), 113) << row;
    EXPECT_EQ(height(*ranking, 8), 63);
    // The table scrolls back to the top so that row 0 has a cell to fetch after revealAll moved it
    // down.
    table.scrollToRowAtIndexPath({0, 0}, kit::TableViewScrollPosition::Top, false);
    auto first = std::dynamic_pointer_cast<UserWeeklyRankCell>(table.cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rank_count_label()->text(), "1.");
    EXPECT_EQ(first->user_name_label()->text(), "user 0");

    // The total tab: seven users, no load-more row and no banner.
    ASSERT_EQ(driver::tap(driver::Element(ranking->Segmented_Buttons()[1])).error, "");
    settle();
    EXPECT_EQ(paramsSentTo("/ranking/search").back()["scope"].stringValue(), "total");
    // With seven users there is no load-more row, and the last row is a plain UserRankCell, not a
    // weekly cell.
    EXPECT_EQ(table.numberOfRowsInSection(0), 7);
    EXPECT_TRUE(std::dynamic_pointer_cast<UserRankCell>(table.cellForRowAtIndexPath({0, 6})));
    EXPECT_FALSE(std::dynamic_pointer_cast<UserWeeklyRankCell>(table.cellForRowAtIndexPath({0, 6})));
    // Back to weekly from its stored reply.
    ASSERT_EQ(driver::tap(driver::Element(ranking->Segmented_Buttons()[0])).error, "");
    settle();
    // The request count is still two, so returning to weekly used the stored reply instead of
    // asking again.
    EXPECT_EQ(paramsSentTo("/ranking/search").size(), 2u);
    EXPECT_EQ(table.numberOfRowsInSection(0), 11);
}

TEST_F(UserRanking, TheWeeklyFollowerLabelIsEightPointsACharacterUpToFifty) {
    // Ten users cycle through the three follower counts, so rows 0–2 get 123456, 12345 and 7. The
    // ten rows have no load-more row, yet row 9 still has its banner.
    serveUsers(10, 0, {123456, 12345, 7});
    auto ranking = open<UserRankingViewController>();
    auto& table = *ranking->user_table();
    EXPECT_EQ(table.numberOfRowsInSection(0), 10);
    EXPECT_EQ(height(*ranking, 9), 113);
    // Five digits give 40 and one digit gives 8, at eight points a character; the six-digit count
    // comes out at the 50 limit. up_label always starts 5 points after the count label ends.
    const double widths[] = {50, 40, 8};
    for (int row = 0; row < 3; ++row) {
        auto cell = std::dynamic_pointer_cast<UserWeeklyRankCell>(table.cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(cell);
        const kit::Rect count = cell->follower_count_label()->frame();
        EXPECT_EQ(count.width(), widths[row]) << row;
        EXPECT_EQ(count.height(), 16);
        EXPECT_EQ(cell->up_label()->frame().x(), count.x() + widths[row] + 5);
    }
}

TEST_F(UserRanking, TheSignedInUsersRowOpensTheOwnPageAndOthersTheirPage) {
    serveUsers(7, 7);
    auto ranking = open<UserRankingViewController>();
    ASSERT_EQ(driver::selectRow({0, 2}).error, "");
    settle();
    auto other = std::dynamic_pointer_cast<UserPageTopViewController>(navigation()->topViewController());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->userID(), 502);
    navigation()->popViewController(false);
    settle();

    // The signed-in user's id is read from this defaults key, spelled as it stands; once it is
    // 501, the row of user 501 opens the own page.
    kit::UserDefaults::standard().setInteger(501, "UVConnecitonUserID");
    ASSERT_EQ(driver::selectRow({0, 1}).error, "");
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<MyPageTopViewController>(navigation()->topViewController()));
}

TEST_F(UserRanking, AFailedFetchFadesTheOverlayAndReloadAsksAgain) {
    // A non-JSON body makes the fetch fail, so the error panel appears, and the one-second wait
    // gives the overlay time to fade out.
    answerRaw("/ranking/search", "<html>busy</html>");
    auto ranking = open<UserRankingViewController>();
    ASSERT_TRUE(errorPanel());
    driver::wait(1);
    EXPECT_TRUE(ranking->ActibityView()->isHidden());
    // The handler is replaced before reload, so the second request gets twelve users, shown as ten
    // rows plus a load-more row.
    serveUsers(12, 0);
    ranking->Push_ErrorAlertReloadButton(*kit::Button::create());
    settle();
    EXPECT_EQ(paramsSentTo("/ranking/search").size(), 2u);
    EXPECT_EQ(ranking->user_table()->numberOfRowsInSection(0), 11);
}

}  // namespace
}  // namespace liststest
