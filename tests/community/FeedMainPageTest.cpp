// The Feed tab against the local service: paging, likes, the empty feed, failures and late replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "FeedMainPageFixture.h"
#include "community/FeedPageCell.h"
#include "community/FeedPageIconButton.h"
#include "community/FeedPageUserIconButton.h"
#include "community/RecommenUserPageViewController.h"
#include "community/ST_FeedPageCell.h"
#include "community/ST_FeedPageSTButton.h"
#include "community/UserPageTopViewController.h"
#include "core/Localized.h"
#include "core/UVConnection.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/AttentionView.h"
#include "core/ui/IconButton.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/STButton.h"
#include "core/ui/UVNavigationController.h"
#include "detail/AboutIconVIewController.h"
#include "detail/AboutStampViewController.h"
#include "detail/IconCommentListViewController.h"
#include "driver/Find.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace communitytest {
namespace {

class FeedTab : public CommunityTabTest {
protected:
    // Counts the open items posted by users demo follows, which is the most entries the feed can
    // hold.
    int followedItems() {
        return static_cast<int>(store
                                    ->queryRow("SELECT COUNT(*) AS count FROM items JOIN follows"
                                               " ON follows.follow_id = items.user_id AND follows.user_id = ?"
                                               " WHERE items.is_open = 1",
                                               {kDemo})["count"]
                                    .integerValue());
    }
    // The row of the first record of the kind on the first page.
    template <class Record>
    int firstRowOf() {
        // Only the records already loaded are searched; -1 means none of them is of the kind.
        const auto& records = feed()->listofFeedData();
        for (std::size_t i = 0; i < records.size(); ++i)
            if (std::dynamic_pointer_cast<Record>(records[i])) return static_cast<int>(i);
        return -1;
    }
    int firstIconRow() { return firstRowOf<UVIcon>(); }
    template <class Record>
    std::shared_ptr<Record> recordAt(int index) {
        // at throws past the loaded records, and the cast gives null when the record is of another
        // kind.
        return std::dynamic_pointer_cast<Record>(feed()->listofFeedData().at(static_cast<std::size_t>(index)));
    }
    std::shared_ptr<UVIcon> iconAt(int index) { return recordAt<UVIcon>(index); }
    // A tappable control, its name for the trace, and a check on the screen it should open.
    struct Control {
        const char* name;
        std::shared_ptr<kit::Button> control;
        std::function<bool(kit::ViewController&)> opened;
    };
    // The row's item controls, then its poster's name and picture, which open the poster's page.
    static std::vector<Control> withPoster(std::vector<Control> controls, const FeedRowCell& cell, int userID) {
        // Both poster controls pass only for the page of that same user.
        auto posterPage = [userID](kit::ViewController& s) {
            auto* u = dynamic_cast<UserPageTopViewController*>(&s);
            return u && u->userID() == userID;
        };
        controls.push_back({"poster's name", cell.user_name_button(), posterPage});
        controls.push_back({"poster's picture", cell.userButtonView()->iconButton(), posterPage});
        return controls;
    }
    // Taps each control and checks what it opened, back on the feed after each.
    void expectOpened(const std::vector<Control>& controls) {
        for (const auto& c : controls) {
            SCOPED_TRACE(c.name);
            // Fires the touch-up action directly instead of tapping on the screen.
            c.control->sendActionsForControlEvents(kit::ControlEventTouchUpInside);
            ASSERT_TRUE(kit::driver::runUntilIdle());
            EXPECT_TRUE(c.opened(*front(kFeedTab)));
            // Returning to the feed's root after each control keeps the next check from seeing the
            // previous screen.
            tab(kFeedTab)->popToRootViewController(false);
            ASSERT_TRUE(kit::driver::runUntilIdle());
        }
    }
    long long likes(int itemID) {
        return store
            ->queryRow("SELECT COUNT(*) AS count FROM likes WHERE user_id = ? AND item_id = ?",
                       {kDemo, itemID})["count"]
            .integerValue();
    }
};

TEST_F(FeedTab, PagesTwentyEntriesAtATimeOneSecondAfterTheLastRowShows) {
    const int total = followedItems();
    // More than 20 followed items are needed for a second page to exist.
    ASSERT_GT(total, 20);
    openTab(kFeedTab);
    auto screen = feed();
    auto& table = *screen->feed_table();
    EXPECT_EQ(screen->listofFeedData().size(), 20u);
    EXPECT_EQ(screen->all_count(), total);
    // The first page holds 20 entries, all_count comes from the store, and one extra load-more row
    // follows.
    ASSERT_EQ(table.numberOfRowsInSection(0), 21);
    for (int r = 0; r < 20; ++r) {
        const auto& record = *screen->listofFeedData()[static_cast<std::size_t>(r)];
        // Row height depends on the record's kind: 97 for an icon, 135 for a wallpaper, 100
        // otherwise.
        const double height = dynamic_cast<const UVIcon*>(&record)        ? 97
                              : dynamic_cast<const UVWallpaper*>(&record) ? 135
                                                                          : 100;
        // Every tenth row (indexes 9 and 19) is 50 taller; for example, an icon at row 9 is 147.
        EXPECT_EQ(table.rectForRowAtIndexPath(kit::IndexPath::forRow(r, 0)).height(),
                  r % 10 == 9 ? height + 50 : height)
            << r;
    }

    ASSERT_TRUE(row<LoadMoreCell>(table, 20));
    // Showing the load-more row starts a one-second delay: at 0.9 s there is still one page, and
    // by 1.1 s the second page has arrived.
    ASSERT_TRUE(kit::driver::wait(0.9));
    EXPECT_EQ(screen->pages(), 1);
    ASSERT_TRUE(kit::driver::wait(0.2));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(screen->pages(), 2);
    // The second page adds up to 20 more; with 30 followed items, 30 are loaded and no load-more
    // row follows.
    const int loaded = std::min(total, 40);
    EXPECT_EQ(static_cast<int>(screen->listofFeedData().size()), loaded);
    EXPECT_EQ(table.numberOfRowsInSection(0), loaded < total ? loaded + 1 : loaded);
}

// An empty page ends the feed whatever its count says: kept at the end for 30 s, the feed asks
// page 2 once, and shows its 20 entries without a load-more row.
TEST_F(FeedTab, AnEmptyPageEndsTheFeed) {
    ASSERT_GT(followedItems(), 20);
    auto replies = rewriteResults("/feed/lists", [](kit::Dict& result, int index) {
        // Only the second reply, index 1, has its list emptied; its count is left as it was.
        if (index == 1) result.set("lists", kit::Array());
    });
    openTab(kFeedTab);
    auto screen = feed();
    auto& table = *screen->feed_table();
    for (int second = 0; second < 30; ++second) {
        row<kit::TableViewCell>(table, table.numberOfRowsInSection(0) - 1);
        ASSERT_TRUE(kit::driver::wait(1));
    }
    // Two replies in 30 s: the empty page stops all further asking.
    EXPECT_EQ(*replies, 2);
    EXPECT_EQ(screen->pages(), 2);
    EXPECT_EQ(screen->listofFeedData().size(), 20u);
    // 20 rows, with the load-more row gone.
    EXPECT_EQ(table.numberOfRowsInSection(0), 20);
}

TEST_F(FeedTab, LikingFlipsTheButtonAtOnceAndTheReplyRebuildsTheRow) {
    openTab(kFeedTab);
    auto& table = *feed()->feed_table();
    const int index = firstIconRow();
    ASSERT_GE(index, 0);
    const auto icon = iconAt(index);
    ASSERT_EQ(icon->is_good(), 0);

    for (const int expected : {1, 0}) {  // like, then unlike
        auto button = row<FeedPageCell>(table, index)->like_button();
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(button)));
        // The button flips and disables at once, before the reply comes.
        EXPECT_EQ(button->isSelected(), expected == 1);
        EXPECT_FALSE(button->isEnabled());
        ASSERT_TRUE(kit::driver::runUntilIdle());
        // The reply updates both the in-memory record and the store.
        EXPECT_EQ(icon->is_good(), expected);
        EXPECT_EQ(likes(icon->icon_id()), expected);
        // The row is fetched again because the reply rebuilds it.
        auto rebuilt = row<FeedPageCell>(table, index)->like_button();
        EXPECT_EQ(rebuilt->isSelected(), expected == 1);
        EXPECT_TRUE(rebuilt->isEnabled());
    }
}

TEST_F(FeedTab, AFailedLikeAlertsAndRebuildsTheRowUnliked) {
    openTab(kFeedTab);
    auto& table = *feed()->feed_table();
    const int index = firstIconRow();
    const auto icon = iconAt(index);
    const struct {
        const char* name;
        std::function<void()> breakIt;
        std::string message;
    } cases[] = {
        {"refused", [&] { store->execute("UPDATE items SET kind = 'gone' WHERE id = ?", {icon->icon_id()}); },
         "Icon not found."},
        {"no connection", [&] { serviceReachable(false); },
         "We're afraid to ask you but please check your connection status and try again."},
    };
    // The cases run in order on the same row, so the second one starts with the item still changed
    // by the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(row<FeedPageCell>(table, index)->like_button())));
        ASSERT_TRUE(kit::driver::runUntilIdle());
        // Both failures share this title; only the message tells them apart.
        EXPECT_EQ(alertTitle(), "Connection failed.");
        EXPECT_EQ(alertMessage(), c.message);
        ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
        // The record and the rebuilt row go back to unliked and enabled.
        EXPECT_EQ(icon->is_good(), 0);
        auto rebuilt = row<FeedPageCell>(table, index)->like_button();
        EXPECT_FALSE(rebuilt->isSelected());
        EXPECT_TRUE(rebuilt->isEnabled());
    }
}

TEST_F(FeedTab, RowControlsOpenThePosterTheItemAndItsComments) {
    openTab(kFeedTab);
    const int index = firstIconRow();
    const auto icon = iconAt(index);
    auto cell = row<FeedPageCell>(*feed()->feed_table(), index);
    // The thumbnail must open the icon's detail without paging buttons, and comments its comment
    // list with contentsCheck 0 and no checkFrom.
    expectOpened(withPoster(
        {
            {"thumbnail", cell->iconButtonView()->iconButton(),
             [&](kit::ViewController& s) {
                 auto* d = dynamic_cast<AboutIconVIewController*>(&s);
                 return d && d->itemID() == icon->icon_id() && !d->isShowPagingButton();
             }},
            {"comments", cell->comment_button(),
             [&](kit::ViewController& s) {
                 auto* c = dynamic_cast<IconCommentListViewController*>(&s);
                 return c && c->iconID() == icon->icon_id() && c->contentsCheck() == 0 && !c->checkFrom();
             }},
        },
        *cell, icon->user_id()));
}

TEST_F(FeedTab, AStampRowShowsItsStampAndActsOnItOrOnItsPoster) {
    openTab(kFeedTab);
    auto& table = *feed()->feed_table();
    const int index = firstRowOf<UVStamp>();
    ASSERT_GE(index, 0);
    const auto stamp = recordAt<UVStamp>(index);
    ASSERT_EQ(stamp->is_good(), 0);
    // A stamp row is 100 high, or 150 at every tenth row.
    EXPECT_EQ(table.rectForRowAtIndexPath(kit::IndexPath::forRow(index, 0)).height(), index % 10 == 9 ? 150 : 100);
    auto cell = row<ST_FeedPageCell>(table, index);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->icon_name_label()->text(), stamp->name());
    EXPECT_EQ(cell->user_name_button()->currentTitle(), stamp->user_name());
    EXPECT_FALSE(cell->time_label()->text().empty());
    EXPECT_EQ(cell->like_button()->currentTitle(), "Like!");
    // The comment count is the button's title in both the normal and the selected state.
    for (const auto state : {kit::ControlStateNormal, kit::ControlStateSelected})
        EXPECT_EQ(cell->comment_button()->title(state), std::to_string(stamp->comment_count()));

    expectOpened(withPoster(
        {
            {"thumbnail", cell->iconButtonView()->iconButton(),
             [&](kit::ViewController& s) {
                 auto* d = dynamic_cast<AboutStampViewController*>(&s);
                 return d && d->stampID() == stamp->st_id() && !d->isShowPagingButton();
             }},
            {"comments", cell->comment_button(),
             [&](kit::ViewController& s) {
                 auto* c = dynamic_cast<IconCommentListViewController*>(&s);
                 // Stamp comments are opened with contentsCheck 2, where icon comments use 0.
                 return c && c->stampID() == stamp->st_id() && c->contentsCheck() == 2;
             }},
        },
        *cell, stamp->user_id()));

    // Fetched again, because expectOpened navigated away and back to the feed.
    auto like = row<ST_FeedPageCell>(table, index)->like_button();
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(like)));
    EXPECT_TRUE(like->isSelected());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(stamp->is_good(), 1);
    EXPECT_EQ(likes(stamp->st_id()), 1);
    auto rebuilt = row<ST_FeedPageCell>(table, index)->like_button();
    EXPECT_TRUE(rebuilt->isSelected());
    EXPECT_EQ(rebuilt->currentBackgroundImage()->name(), "new_like_button_selected.png");
    EXPECT_EQ(rebuilt->currentTitle(), "Like!");
}

TEST_F(FeedTab, AnEmptyFeedPresentsTheRecommendedUsersOnceAndTheirDoneRestartsIt) {
    // Removing all of demo's follows leaves the feed empty.
    store->execute("DELETE FROM follows WHERE user_id = ?", {kDemo});
    openTab(kFeedTab);
    auto screen = feed();
    // The recommended users are presented over the feed, marked as coming from "feed".
    auto recommend = frontAs<RecommenUserPageViewController>(kFeedTab);
    ASSERT_TRUE(recommend);
    EXPECT_EQ(recommend->isFrom(), "feed");
    EXPECT_EQ(recommend->title(), "Recommended user");
    EXPECT_EQ(screen->feed_table()->numberOfRowsInSection(0), 1);
    // The empty feed keeps a single row, 97 high.
    EXPECT_EQ(screen->feed_table()->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 0)).height(), 97);

    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Done")));
    ASSERT_TRUE(kit::driver::wait(1));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Done reloads page 1, and although the feed is still empty, the recommended users are not
    // presented a second time.
    EXPECT_FALSE(app->tabBarController()->presentedViewController());  // still empty: not again
    EXPECT_TRUE(screen->isLoad());
    EXPECT_EQ(screen->pages(), 1);

    // The button inside the empty feed opens them again, this time marked "feed_button".
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Recommended user")));
    ASSERT_TRUE(kit::driver::wait(1));
    recommend = frontAs<RecommenUserPageViewController>(kFeedTab);
    ASSERT_TRUE(recommend);
    EXPECT_EQ(recommend->isFrom(), "feed_button");
}

TEST_F(FeedTab, AFailedNextPageWaitsForReloadWhichAsksTheSamePage) {
    openTab(kFeedTab);
    auto screen = feed();
    serviceReachable(false);
    // The load-more row is shown while the service is down, so the delayed page request fails.
    ASSERT_TRUE(row<LoadMoreCell>(*screen->feed_table(), 20));
    ASSERT_TRUE(kit::driver::wait(1.0));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    auto panel = errorPanel();
    ASSERT_TRUE(panel);
    // The page counter has already moved to 2, and isMoreLoad stays set while the 20 loaded
    // entries remain.
    EXPECT_EQ(screen->pages(), 2);
    EXPECT_TRUE(screen->isMoreLoad());
    EXPECT_EQ(screen->listofFeedData().size(), 20u);

    serviceReachable(true);
    // Reload asks for page 2 again rather than 3: pages stays at 2 and the list grows to 40.
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(panel->reloadButton())));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(screen->pages(), 2);
    EXPECT_FALSE(screen->isMoreLoad());
    EXPECT_EQ(screen->listofFeedData().size(), 40u);
}

// A first page that fails, its panel cancelled, leaves an empty feed that says why and that a
// pull loads again.
TEST_F(FeedTab, AFailedFirstPageSaysSoAndCanBePulled) {
    openTab(kFeedTab);
    auto screen = feed();
    serviceReachable(false);
    // With the service down, the pull fails; its panel is cancelled and left to fade out.
    ASSERT_TRUE(kit::driver::pullToRefresh());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Cancel")));
    ASSERT_TRUE(kit::driver::wait(3));  // the panel fades out, the refresh ends
    ASSERT_TRUE(screen->listofFeedData().empty());
    // Row 0 is a NoDataCell whose text gives the reason for the empty feed.
    auto empty = row<NoDataCell>(*screen->feed_table(), 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->textLabel()->text(), localized("Communication failed."));
    EXPECT_TRUE(kit::driver::find(kit::driver::byText(localized("Communication failed."))).view);  // in sight

    serviceReachable(true);
    ASSERT_TRUE(kit::driver::pullToRefresh());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Once the service is back, a second pull loads the first 20 entries again.
    EXPECT_EQ(screen->listofFeedData().size(), 20u);
}

TEST_F(FeedTab, ARefusedPageShowsTheServicesMessage) {
    openTab(kFeedTab);
    // A token the service does not know makes it refuse, and its own message shows in the panel.
    UVConnection::instance().updateToken("not-a-session", kDemo);
    feed()->reloadTableViewDataSource();
    ASSERT_TRUE(kit::driver::runUntilIdle());
    auto panel = errorPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->detailLabel()->text(), "Login please.");
    EXPECT_TRUE(feed()->listofFeedData().empty());
}

TEST_F(FeedTab, OnlyTheLatestListRequestIsAppliedAndOneLostWhileAwayIsSentAgain) {
    openTab(kFeedTab);
    auto screen = feed();
    // A next-page request followed at once by a pull: only the pull's reply is kept, so pages
    // reads 1 and the list holds 20.
    screen->loadmore();
    screen->reloadTableViewDataSource();  // the next page's answer comes after the pull
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(screen->pages(), 1);
    EXPECT_EQ(screen->listofFeedData().size(), 20u);

    // A reload sent just before another screen is pushed leaves the list empty while the feed is
    // away; popping back sends it again and fills 20 entries.
    screen->reloadTableViewDataSource();
    tab(kFeedTab)->pushViewController(UserPageTopViewController::create(), false);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_TRUE(screen->listofFeedData().empty());
    tab(kFeedTab)->popViewController(false);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(screen->listofFeedData().size(), 20u);
}

TEST_F(FeedTab, PullToRefreshStartsAgainAndEndsAfterThreeSeconds) {
    openTab(kFeedTab);
    auto screen = feed();
    // Loads page 2 first, so the pull can be seen starting over from page 1.
    ASSERT_TRUE(row<LoadMoreCell>(*screen->feed_table(), 20));
    ASSERT_TRUE(kit::driver::wait(1.0));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_EQ(screen->pages(), 2);
    // Scrolled back to the top, where the pull gesture can start.
    screen->feed_table()->setContentOffset({0, 0}, false);

    ASSERT_TRUE(kit::driver::pullToRefresh());
    EXPECT_TRUE(screen->reloading());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(screen->pages(), 1);
    EXPECT_EQ(screen->listofFeedData().size(), 20u);
    // During a pull the separate loading view stays hidden.
    EXPECT_TRUE(screen->LoadView()->isHidden());
    // reloading stays on for about 3 s after the pull: still on at 2.9 s and off by 3.1 s.
    ASSERT_TRUE(kit::driver::wait(2.9));
    EXPECT_TRUE(screen->reloading());
    ASSERT_TRUE(kit::driver::wait(0.2));
    EXPECT_FALSE(screen->reloading());
}

}  // namespace
}  // namespace communitytest
