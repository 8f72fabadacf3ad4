// The recommended users against the local service: rows by kind, following row by row, closing.
#include <gtest/gtest.h>

#include "AppScreenFixture.h"
#include "community/RecommenUserPageViewController.h"
#include "community/RecommendUserPageViewCell.h"
#include "community/ST_RecommendUserPageVIewCell.h"
#include "community/WP_RecommendUserPageViewCell.h"
#include "core/AppDelegate.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "core/ui/IconImage.h"
#include "core/ui/STImage.h"
#include "core/ui/WPImage.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ScreenDrawing.h"
#include "support/PixelRange.h"

namespace communitytest {
namespace {

class FeedStandIn final : public kit::Object, public RecommendUserDelegate {
public:
    void ReloadPage() override { ++reloads; }
    int reloads = 0;
};

class RecommenUserPage : public servicetest::AppScreenTest {
protected:
    // The screen presented as its presenters do, from the application's root.
    std::shared_ptr<RecommenUserPageViewController> present(const std::string& from,
                                                            const std::shared_ptr<RecommendUserDelegate>& delegate = {}) {
        // The app is launched before the screen is built so that its root navigation controller
        // exists to present from. The screen is wrapped in a navigation controller of its own and
        // presented without animation. Running until idle lets the list request finish, so users()
        // is filled before any test reads it.
        launch();
        auto screen = RecommenUserPageViewController::create();
        screen->setPageTitle("Let's follow");
        screen->setIsFrom(from);
        // An empty delegate pointer is never set on the screen, so tests that pass none show the
        // screen without a delegate.
        if (delegate) screen->setDelegate(delegate);
        app->navigationController()->presentViewController(kit::NavigationController::create(screen), false);
        EXPECT_TRUE(kit::driver::runUntilIdle());
        return screen;
    }

    // The row's cell, scrolled into view.
    static std::shared_ptr<RecommendUserRow> row(const RecommenUserPageViewController& screen, int index) {
        auto& table = *screen.RecommendUserTableView();
        // Scrolling the row to the top and then laying out the table gives the asked-for index a
        // laid-out cell. The cast yields null when that cell is not a RecommendUserRow, and
        // callers assert against that.
        table.scrollToRowAtIndexPath(kit::IndexPath::forRow(index, 0), kit::TableViewScrollPosition::Top, false);
        table.layoutSubviews();
        return std::dynamic_pointer_cast<RecommendUserRow>(table.cellForRowAtIndexPath(kit::IndexPath::forRow(index, 0)));
    }
    // This is a linear search over the loaded users. It returns -1 when the id is absent, so each
    // caller asserts the index is at least 0 before using it.
    static int rowOf(const RecommenUserPageViewController& screen, int userID) {
        for (std::size_t i = 0; i < screen.users().size(); ++i)
            if (screen.users()[i]->user_id() == userID) return static_cast<int>(i);
        return -1;
    }
    // Following is read straight from the service's store. It is true exactly when a follows row
    // links user to target.
    bool follows(int user, int target) {
        return !store->queryRow("SELECT 1 FROM follows WHERE user_id = ? AND follow_id = ?", {user, target}).empty();
    }
};

// Counts the views that are not hidden. For example, five views of which three are hidden give 2.
template <class View>
int shownItems(const std::vector<std::shared_ptr<View>>& views) {
    int shown = 0;
    for (const auto& view : views) shown += view->isHidden() ? 0 : 1;
    return shown;
}

TEST_F(RecommenUserPage, RowsTakeTheirKindsLayoutWithAtMostFiveItemsAndNoButtonOnTheViewersRow) {
    // The service sees demo; the device believes it is aki, who is listed.
    const std::string token = signIn(1);
    UVConnection::instance().updateToken(token, 2);
    // All but the two newest open wp items of user 5 are closed. This is why the case for user 5
    // expects only 2 shown items instead of 5.
    store->execute("UPDATE items SET is_open = 0 WHERE user_id = 5 AND kind = 'wp' AND id NOT IN"
                   " (SELECT id FROM items WHERE user_id = 5 AND kind = 'wp' ORDER BY created DESC, id DESC LIMIT 2)");
    store->execute("UPDATE recommended_users SET mode = '' WHERE user_id = 6");  // no kind: a stamp row, empty
    auto screen = present("top");
    ASSERT_EQ(screen->users().size(), 5u);
    EXPECT_FALSE(screen->loadIndicator()->isAnimating());
    EXPECT_EQ(screen->title(), "Let's follow");

    const struct {
        int user;
        const char* mode;
        double height;
        int items;
    } cases[] = {{2, "wp", 146, 5}, {3, "st", 124, 5}, {4, "icon", 119, 5}, {5, "wp", 146, 2}, {6, "", 124, 0}};
    auto& table = *screen->RecommendUserTableView();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        const int index = rowOf(*screen, c.user);
        ASSERT_GE(index, 0);
        EXPECT_EQ(screen->users()[index]->mode(), c.mode);
        EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, kit::IndexPath::forRow(index, 0)), c.height);
        const auto cell = row(*screen, index);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->UserNameLabel()->text(), screen->users()[index]->user_name().value_or("?"));
        EXPECT_EQ(cell->FollowButton()->isHidden(), c.user == 2);
        // Every follow button's tag carries its row index.
        EXPECT_EQ(cell->FollowButton()->tag(), index);
        // Cells are told apart by class. A cell that is neither an icon cell nor a wp cell must be
        // a stamp cell, or the assertion below fails.
        if (auto icons = std::dynamic_pointer_cast<RecommendUserPageViewCell>(cell)) {
            EXPECT_EQ(shownItems(icons->IconImages()), c.items);
            // Only the first icon view's corner radius of 10 is checked.
            EXPECT_EQ(icons->IconImages()[0]->layer().cornerRadius, 10);
        } else if (auto wps = std::dynamic_pointer_cast<WP_RecommendUserPageViewCell>(cell)) {
            EXPECT_EQ(shownItems(wps->WPImages()), c.items);
        } else {
            auto stamps = std::dynamic_pointer_cast<ST_RecommendUserPageVIewCell>(cell);
            ASSERT_TRUE(stamps);
            EXPECT_EQ(shownItems(stamps->stamp_images()), c.items);
        }
    }
}

TEST_F(RecommenUserPage, AStampRowShowsTheFirstFiveOfSevenStampsAndThePlaceholderForNoIcon) {
    // The device believes it is ben, who posts stamps and has no icon.
    const std::string token = signIn(1);
    // As in the first test, the service still sees user 1. Telling the device it is ben makes
    // ben's row the viewer's own, so its follow button is hidden.
    UVConnection::instance().updateToken(token, kBen);
    store->execute("UPDATE users SET image = '' WHERE id = ?", {kBen});
    auto screen = present("top");
    const int index = rowOf(*screen, kBen);
    ASSERT_GE(index, 0);
    const auto& stamps = screen->users()[index]->recommend_new_sts();
    ASSERT_TRUE(stamps);
    // The service returns seven stamps for ben, but the cell has only five stamp views, and all
    // five must be shown.
    EXPECT_EQ(stamps->size(), 7u);
    auto cell = std::dynamic_pointer_cast<ST_RecommendUserPageVIewCell>(row(*screen, index));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "ST_LikeListCell");
    ASSERT_TRUE(cell->UserImage()->image());
    EXPECT_EQ(cell->UserImage()->image()->name(), "noimage_icon.png");
    EXPECT_TRUE(cell->FollowButton()->isHidden());
    // Running until idle lets each stamp image load finish before the image names are compared.
    ASSERT_TRUE(kit::driver::runUntilIdle());
    const auto& views = cell->stamp_images();
    ASSERT_EQ(views.size(), 5u);
    for (const auto& view : views) {
        EXPECT_FALSE(view->isHidden());
        ASSERT_TRUE(view->image());
        EXPECT_NE(view->image()->name(), "mypage_stamp_noimage.png");  // its stamp arrived
    }
}

TEST_F(RecommenUserPage, AnEmptyListLeavesOneBlankRowWithoutSpinner) {
    // With no recommended users, the table still reports one row of height 119. There is no
    // spinner and no alert.
    store->execute("DELETE FROM recommended_users");
    auto screen = present("top");
    auto& table = *screen->RecommendUserTableView();
    EXPECT_EQ(table.numberOfRowsInSection(0), 1);
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, kit::IndexPath::forRow(0, 0)), 119);
    EXPECT_FALSE(screen->loadIndicator()->isAnimating());
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
}

TEST_F(RecommenUserPage, FollowAndUnfollowUpdateTheRowAndTheService) {
    signIn(1);
    auto screen = present("top");
    const int ben = rowOf(*screen, 3);  // followed by demo
    const int dan = rowOf(*screen, 5);  // not followed
    ASSERT_EQ(screen->RecommendUserTableView()->numberOfRowsInSection(0), 5);
    ASSERT_TRUE(row(*screen, dan)) << dan;
    // The flag is cleared after launch. The final check then shows that following and unfollowing
    // never set it again.
    kit::UserDefaults::standard().setBool(false, "isNeedMypageReload");  // the launch sets it
    ASSERT_GE(ben, 0);
    ASSERT_GE(dan, 0);
    const struct {
        int index;
        int user;
        bool followsAfter;
    } taps[] = {{dan, 5, true}, {ben, 3, false}, {dan, 5, false}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.user);
        auto button = row(*screen, t.index)->FollowButton();
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(button)));
        // The button stays disabled while the request is in flight. It is enabled again once the
        // run loop goes idle.
        EXPECT_FALSE(button->isEnabled());
        kit::driver::runUntilIdle();
        EXPECT_EQ(follows(1, t.user), t.followsAfter);
        EXPECT_EQ(screen->users()[t.index]->is_follow(), t.followsAfter ? 1 : 0);
        // The cell is fetched again after the request, and its button must show the new state:
        // selected when following, and enabled again.
        const auto after = row(*screen, t.index)->FollowButton();
        EXPECT_EQ(after->isSelected(), t.followsAfter);
        EXPECT_TRUE(after->isEnabled());
    }
    EXPECT_FALSE(kit::UserDefaults::standard().boolForKey("isNeedMypageReload"));
}

// Follow and Unfollow are white titles on the follow artwork, which reads on both row backgrounds.
TEST_F(RecommenUserPage, TheFollowTitlesReadOnTheirButtons) {
    signIn(1);
    auto screen = present("top");
    for (const int user : {3, 5}) {  // followed by demo, and not
        ASSERT_GE(rowOf(*screen, user), 0) << user;
        const auto& button = row(*screen, rowOf(*screen, user))->FollowButton();
        SCOPED_TRACE(button->currentTitle());
        // The screen is drawn at scale 1. greenRange over the button's rect in window coordinates
        // gives its darkest and lightest green values.
        const auto [darkest, lightest] = support::greenRange(*kit::drawScreen(1), button->convertRectToWindow(button->bounds()));
        EXPECT_GT(lightest, 200);  // the title
        EXPECT_LT(darkest, 128);   // the artwork around it (a chosen one tinted blue)
    }
}

TEST_F(RecommenUserPage, AFailedOrRefusedFollowShowsWhyAndEnablesTheButtonAgain) {
    signIn(1);
    auto screen = present("top");
    // Dan is not followed by demo, so a successful tap would select his button.
    const int dan = rowOf(*screen, 5);
    const struct {
        const char* name;
        std::function<void()> breakIt;
        const char* title;
    } cases[] = {
        {"session closed", [&] { store->execute("DELETE FROM sessions"); }, "Error"},
        {"service gone", [&] { serviceReachable(false); }, "Connection failed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each break is left in place for the next case. The session is deleted first and gives
        // "Error". Then the service is made unreachable and gives "Connection failed."
        c.breakIt();
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(row(*screen, dan)->FollowButton())));
        kit::driver::runUntilIdle();
        auto alerts = kit::AlertView::shownAlerts();
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts.back()->title(), c.title);
        // The alert is dismissed with its first button before checking that the button is enabled
        // again and still unselected.
        kit::driver::pressAlertButton(0);
        EXPECT_TRUE(row(*screen, dan)->FollowButton()->isEnabled());
        EXPECT_FALSE(row(*screen, dan)->FollowButton()->isSelected());
    }
}

TEST_F(RecommenUserPage, DoneClosesAndTellsOnlyTheFeedWhichAloneShowsTheNotice) {
    const struct {
        const char* from;
        bool notice;
        int reloads;
    } cases[] = {{"feed", true, 1}, {"feed_button", false, 1}, {"top", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        auto feed = std::make_shared<FeedStandIn>();
        auto screen = present(c.from, feed);
        EXPECT_EQ(!screen->navigationView()->isHidden(), c.notice);
        ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Done")));
        kit::driver::runUntilIdle();
        // Done dismisses the presented navigation controller, so nothing stays presented on the
        // root.
        EXPECT_FALSE(app->navigationController()->presentedViewController());
        EXPECT_EQ(feed->reloads, c.reloads);
    }
}

TEST_F(RecommenUserPage, TheNoticeBarClosesWithItsButton) {
    // Presenting from "feed" shows the notice bar, and its Close button must hide it.
    auto screen = present("feed");
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Close")));
    EXPECT_TRUE(screen->navigationView()->isHidden());
}

}  // namespace
}  // namespace communitytest
