// User search against the local service: "sora" matches exactly 20 users, "yuki" exactly 21
// ("Yuki 1", the first, followed by demo).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UserListScreenFixture.h"
#include "community/IconLikeListViewCell.h"
#include "community/MyPageTopViewController.h"
#include "community/UserPageTopViewController.h"
#include "community/UserSearchViewController.h"
#include "core/Localized.h"
#include "core/UVUser.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"

namespace userlisttest {
namespace {

// Name under which the fixture records requests; sent(kFinishName) yields one parameter dictionary
// per recorded search request, in order, which the tests count and read page numbers from.
constexpr const char* kFinishName = "FriendsListDidReceivesData";

class UserSearch : public UserListScreenTest {
protected:
    // Listening starts before any search so the first page request is recorded too, and the viewer
    // is demo for every test, which the follow-button and own-page checks below depend on.
    void SetUp() override {
        UserListScreenTest::SetUp();
        listen(kFinishName);
        logIn(kDemo);
    }
    std::shared_ptr<UserSearchViewController> open() {
        auto screen = UserSearchViewController::create();
        show(screen);
        return screen;
    }
    // Types the text into the emptied bar and the search key; the answer is not awaited.
    static void type(UserSearchViewController& screen, const std::string& text) {
        // Emptying the bar first makes a repeated search replace the earlier text rather than
        // append to it; the trailing "\n" is the search key that starts the request.
        screen.SearchBar()->setText("");
        // A fatal assertion here returns only from this helper, so the calling test goes on after
        // a typing failure and fails at its next check.
        ASSERT_EQ(kit::driver::type(kit::driver::Element(screen.SearchBar()), text + "\n").error, "");
    }
    static kit::TableView& table(UserSearchViewController& screen) { return *screen.UserSearchTable(); }
    // Only section 0 is counted; user rows, the load-more row and the no-data row all live there.
    static int rows(UserSearchViewController& screen) { return table(screen).numberOfRowsInSection(0); }
    static std::shared_ptr<kit::TableViewCell> row(UserSearchViewController& screen, int index) {
        // Scrolling the row to the bottom and laying out brings it into view so a cell exists to
        // read; bringing the last row into view this way is also what starts the next-page wait in
        // the tests below.
        table(screen).scrollToRowAtIndexPath({0, index}, kit::TableViewScrollPosition::Bottom, false);
        table(screen).layoutSubviews();
        return table(screen).cellForRowAtIndexPath({0, index});
    }
    static std::shared_ptr<IconLikeListViewCell> userRow(UserSearchViewController& screen, int index) {
        // Null when the row is not a user cell, such as a no-data or load-more row, so callers can
        // assert on the kind of row.
        return std::dynamic_pointer_cast<IconLikeListViewCell>(row(screen, index));
    }
    // The "page" value of each recorded request in send order, e.g. {"0", "1"} after a first page
    // and one next page.
    std::vector<std::string> pagesSent() const {
        std::vector<std::string> pages;
        for (const auto& params : sent(kFinishName)) pages.push_back(params["page"].stringValue());
        return pages;
    }
    // A user without a name is listed as "", so the vector always has one entry per user in the
    // list.
    static std::vector<std::string> names(const UserSearchViewController& screen) {
        std::vector<std::string> all;
        for (const auto& user : screen.ListOfFriends()) all.push_back(user->user_name().value_or(""));
        return all;
    }
};

TEST_F(UserSearch, ASearchAsksForTheFirstPageOfTheNameWhileTheSpinnerTurns) {
    auto screen = open();
    EXPECT_EQ(screen->title(), localized("Search by user name"));
    EXPECT_EQ(screen->SearchBar()->placeholder(), localized("Search by user name"));
    // Before any search the spinner is hidden and the table shows a single no-data row with empty
    // text, not "No users found.".
    EXPECT_TRUE(screen->LoadIndicator()->isHidden());
    ASSERT_EQ(rows(*screen), 1);
    auto empty = std::dynamic_pointer_cast<NoDataCell>(row(*screen, 0));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->textLabel()->text(), "");

    type(*screen, "sora");
    // Right after the search key the spinner turns and the keyboard is gone, before the answer has
    // been read.
    EXPECT_FALSE(screen->LoadIndicator()->isHidden());
    EXPECT_TRUE(screen->LoadIndicator()->isAnimating());
    EXPECT_FALSE(screen->SearchBar()->isFirstResponder());
    // Running until idle lets the reply arrive; only then is the request recorded and the spinner
    // hidden again.
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_EQ(sent(kFinishName).size(), 1u);
    EXPECT_EQ(sent(kFinishName)[0],
              (kit::Dict{{"type", "keyword"}, {"keyword", "sora"}, {"page", "0"}, {"limit", "20"}}));
    EXPECT_TRUE(screen->LoadIndicator()->isHidden());
    EXPECT_EQ(screen->SearchText(), "sora");

    // Cancelling after typing more text clears the bar and gives up focus, but the 20 users
    // already read stay in the list.
    ASSERT_EQ(kit::driver::type(kit::driver::Element(screen->SearchBar()), "x").error, "");
    ASSERT_EQ(kit::driver::tap(kit::driver::Element(screen->SearchBar()->cancelButton())).error, "");
    EXPECT_EQ(screen->SearchBar()->text(), "");
    EXPECT_FALSE(screen->SearchBar()->isFirstResponder());
    EXPECT_EQ(screen->ListOfFriends().size(), 20u);
}

// 20 matches fill the first page of 20 exactly and show no load-more row; 21 matches give 20 user
// rows plus a load-more row, so 21 rows; no match gives one no-data row with the localized
// message.
TEST_F(UserSearch, TheRowsFollowTheMatches) {
    const struct {
        const char* keyword;
        int rows;
        bool loadMoreRow;
        const char* emptyText;
    } cases[] = {
        {"sora", 20, false, nullptr},
        {"yuki", 21, true, nullptr},
        {"nobody by this name", 1, false, "No users found."},
    };
    auto screen = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        type(*screen, c.keyword);
        ASSERT_TRUE(kit::driver::runUntilIdle());
        ASSERT_EQ(rows(*screen), c.rows);
        const auto last = row(*screen, c.rows - 1);
        EXPECT_EQ(std::dynamic_pointer_cast<LoadMoreCell>(last) != nullptr, c.loadMoreRow);
        if (c.emptyText) {
            auto empty = std::dynamic_pointer_cast<NoDataCell>(last);
            ASSERT_TRUE(empty);
            EXPECT_EQ(empty->textLabel()->text(), localized(c.emptyText));
        } else {
            // User rows alternate backgrounds: row 0 white, row 1 pink.
            for (int index : {0, 1}) {
                auto background = std::dynamic_pointer_cast<kit::ImageView>(userRow(*screen, index)->backgroundView());
                ASSERT_TRUE(background);
                EXPECT_EQ(background->image()->name(), index == 1 ? "list_pink_back.png" : "list_white_back.png");
            }
        }
        // The load-more row carries no background view, unlike user rows.
        if (c.loadMoreRow) EXPECT_FALSE(row(*screen, c.rows - 1)->backgroundView());
        kit::driver::wait(1.1);  // a due next page is sent and read before the next search
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }
}

TEST_F(UserSearch, TheNextPageIsAskedOneSecondAfterTheLoadMoreRowShowsWithoutTheSpinner) {
    auto screen = open();
    type(*screen, "yuki");
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Bringing row 20, the load-more row, into view starts the wait for page 1; at 0.9 s only page
    // 0 has gone out, by 1.1 s page 1 has.
    row(*screen, 20);
    kit::driver::wait(0.9);
    EXPECT_EQ(pagesSent(), (std::vector<std::string>{"0"}));
    kit::driver::wait(0.2);
    EXPECT_EQ(pagesSent(), (std::vector<std::string>{"0", "1"}));
    // Paging does not show the spinner; only a new search does.
    EXPECT_TRUE(screen->LoadIndicator()->isHidden());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // With page 1 read, all 21 matches are users and no load-more row follows, so row 20 is now a
    // user cell.
    EXPECT_EQ(rows(*screen), 21);
    EXPECT_TRUE(userRow(*screen, 20));
}

TEST_F(UserSearch, ANewSearchDropsTheLateAnswerOfTheEarlierOne) {
    auto screen = open();
    // Calling the delegate directly, with no idle run between, keeps both requests in flight at
    // once; both are recorded, but only the later "yuki" answer may fill the list.
    screen->SearchBar()->setText("sora");
    screen->searchBarSearchButtonClicked(*screen->SearchBar());
    screen->SearchBar()->setText("yuki");
    screen->searchBarSearchButtonClicked(*screen->SearchBar());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(sent(kFinishName).size(), 2u);
    ASSERT_EQ(screen->ListOfFriends().size(), 20u);
    for (const std::string& name : names(*screen)) EXPECT_EQ(name.substr(0, 5), "Yuki ");
}

// The earlier search's rows go with it: its load-more row can no longer come into view and ask
// for a page of the new search before the new first page answers.
TEST_F(UserSearch, ANewSearchStartsFromTheEmptyRowWithTheSpinner) {
    auto screen = open();
    type(*screen, "yuki");
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_EQ(rows(*screen), 21);
    // The same keyword again still counts as a new search.
    type(*screen, "yuki");
    EXPECT_TRUE(screen->ListOfFriends().empty());
    ASSERT_EQ(rows(*screen), 1);
    auto empty = std::dynamic_pointer_cast<NoDataCell>(row(*screen, 0));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->textLabel()->text(), "");
    EXPECT_FALSE(screen->LoadIndicator()->isHidden());
    kit::driver::wait(1.1);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Two page-0 requests and no page 1: the earlier search's load-more row left with its rows, so
    // the wait started nothing for page 1.
    EXPECT_EQ(pagesSent(), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(screen->ListOfFriends().size(), 20u);
    EXPECT_EQ(rows(*screen), 21);
    EXPECT_TRUE(screen->LoadIndicator()->isHidden());
}

TEST_F(UserSearch, AFailedPageIsAskedAgainWhenTheLoadMoreRowNextShows) {
    auto screen = open();
    type(*screen, "yuki");
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // With the service unreachable, the page-1 request fails, an alert is shown, and neither the
    // page number nor the loading flag advances.
    serviceReachable(false);
    row(*screen, 20);
    kit::driver::wait(1.1);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(alertTitle(), "Connection failed.");
    dismissAlerts();
    EXPECT_FALSE(screen->isMoreLoad());
    EXPECT_EQ(screen->Page(), 0);
    serviceReachable(true);
    // Scrolling away first so the load-more row comes into view anew, which starts another wait
    // for page 1.
    row(*screen, 0);
    row(*screen, 20);
    kit::driver::wait(1.1);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(pagesSent(), (std::vector<std::string>{"0", "1"}));  // the failed one never finished
    EXPECT_EQ(screen->ListOfFriends().size(), 21u);
}

TEST_F(UserSearch, ARefusedSearchShowsTheServicesLinesAndKeepsTheList) {
    auto screen = open();
    type(*screen, "sora");
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // 201 characters; the service refuses it and the alert shows its own message under the title
    // "Error".
    type(*screen, std::string(201, 'a'));  // longer than the service takes
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_FALSE(alertMessage().empty());
    dismissAlerts();
    // The refusal leaves the page at 0 and no more-loading pending.
    EXPECT_EQ(screen->Page(), 0);
    EXPECT_FALSE(screen->isMoreLoad());
}

TEST_F(UserSearch, TheViewersRowHasNoFollowButtonAndOpensTheOwnPage) {
    auto screen = open();
    // Demo is the only match, and its row hides the follow button; selecting it opens the viewer's
    // own page, not a user page.
    type(*screen, "demo");
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_EQ(names(*screen), (std::vector<std::string>{"Demo"}));
    EXPECT_TRUE(userRow(*screen, 0)->follow_button()->isHidden());
    ASSERT_TRUE(kit::driver::selectRow({0, 0}));
    settle();
    EXPECT_TRUE(frontAs<MyPageTopViewController>());
    navigation()->popViewController(false);
    settle();

    type(*screen, "sora 1");  // "Sora 1" and "Sora 10" to "Sora 19"
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_EQ(names(*screen).at(0), "Sora 1");
    EXPECT_FALSE(userRow(*screen, 0)->follow_button()->isHidden());
    ASSERT_TRUE(kit::driver::selectRow({0, 0}));
    settle();
    auto page = frontAs<UserPageTopViewController>();
    ASSERT_TRUE(page);
    // The opened page carries the id of the first listed user.
    EXPECT_EQ(page->userID(), screen->ListOfFriends().at(0)->user_id());
}

TEST_F(UserSearch, AUserRepeatedByTheNextPageShowsOnceAndAFollowMarksItsRow) {
    auto screen = open();
    type(*screen, "yuki");
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Row 0 starts out followed, which the final store check flips.
    ASSERT_TRUE(userRow(*screen, 0)->follow_button()->isSelected());  // demo follows Yuki 1
    // Aki's new name puts her first, so the second page repeats the first page's last user.
    store->execute("UPDATE users SET name = 'Yuki Aki' WHERE id = ?", {kAki});
    // Renaming Aki moves her into the first 20, so page 1 starts with a user page 0 already held;
    // the list must still end at 21 distinct users.
    row(*screen, 20);
    kit::driver::wait(1.1);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_EQ(screen->ListOfFriends().size(), 21u);
    const long long repeated = screen->ListOfFriends()[19]->user_id();
    EXPECT_NE(screen->ListOfFriends()[20]->user_id(), repeated);

    for (int index : {0, 19}) {
        SCOPED_TRACE(index);
        const bool followed = userRow(*screen, index)->follow_button()->isSelected();
        // While the follow request is out the button is disabled; after settling it is enabled
        // again with its state flipped.
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(userRow(*screen, index)->follow_button())));
        EXPECT_FALSE(userRow(*screen, index)->follow_button()->isEnabled());
        settle();
        EXPECT_EQ(userRow(*screen, index)->follow_button()->isSelected(), !followed);
        EXPECT_TRUE(userRow(*screen, index)->follow_button()->isEnabled());
    }
    // Read from the store, not the screen: after the two taps user 1 follows the repeated user and
    // no longer follows Yuki 1.
    EXPECT_FALSE(store->queryRow("SELECT 1 AS yes FROM follows WHERE user_id = 1 AND follow_id = ?", {repeated}).empty());
    EXPECT_TRUE(store->queryRow("SELECT 1 AS yes FROM follows f JOIN users u ON u.id = f.follow_id"
                                " WHERE f.user_id = 1 AND u.name = 'Yuki 1'")
                    .empty());
}

}  // namespace
}  // namespace userlisttest
