/*
 * Tests the icon detail screen through the DetailScreenTest fixture, where open loads an icon into
 * an AboutIconVIewController and the kit::driver calls tap, pull, wait and run the loop until the
 * screen settles. The checks read the table's sections, rows and heights, the paging buttons and
 * title, the top row's buttons, and the fixture's views counter, which rises each time the detail
 * is fetched. Failure cases turn the service off with serviceReachable and look for the error
 * panel by kErrorPanelTag. Steps that change the screen are followed by runUntilIdle, and by
 * wait(1) before paging buttons or a fading panel are read.
 */
#include <gtest/gtest.h>

#include "DetailScreenFixture.h"
#include "core/AppSettings.h"
#include "core/GuestAllowance.h"
#include "core/ui/PagingButton.h"
#include "core/ui/IconImage.h"
#include "detail/IconCommentListViewController.h"
#include "detail/IconTopcell.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/UserDefaults.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageDecodeCount.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"
#include "ui/NavigationController.h"
#include "ui/PullToRefreshHeader.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace detailtest {
namespace {

using IconDetail = DetailScreenTest;

// Returns the controller's own list of section titles, one per table section, which the tests
// index directly.
std::vector<std::string> sectionTitles(AboutIconVIewController& screen) { return screen.table_items(); }

// Gives "(not shown)" when the table has no cell at that path, so a missing row fails the
// comparison instead of being dereferenced as null.
std::string cellText(AboutIconVIewController& screen, kit::IndexPath path) {
    auto cell = screen.detailTable()->cellForRowAtIndexPath(path);
    return cell ? cell->textLabel()->text() : "(not shown)";
}

TEST_F(IconDetail, ShowsTheIconWithItsSectionsRowsAndHeights) {
    logIn(kAki);
    auto screen = open(kNewestIcon);
    ASSERT_TRUE(screen->isDataSet());
    auto& table = *screen->detailTable();
    EXPECT_EQ(sectionTitles(*screen),
              (std::vector<std::string>{"", "Explanation", "", "Related wallpaper", "Comment", "Tags and categories"}));
    // 8 comments: "Browse all comments(8)", five comments, the button row.
    EXPECT_EQ(table.numberOfRowsInSection(4), 7);
    // Scrolls the comment section's first row into view first; without this the table may hold no
    // cell there and cellText would return "(not shown)".
    table.scrollToRowAtIndexPath({4, 0}, kit::TableViewScrollPosition::Top, false);
    EXPECT_EQ(cellText(*screen, {4, 0}), "Browse all comments(8)");
    // Heights expected: top row 200, section 2 row 50, related 125, the comment button row (4, 6)
    // 50 and tags 73; comment rows are only checked to be at least 60.
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 200);
    EXPECT_EQ(table.rectForRowAtIndexPath({2, 0}).height(), 50);
    EXPECT_EQ(table.rectForRowAtIndexPath({3, 0}).height(), 125);
    EXPECT_EQ(table.rectForRowAtIndexPath({4, 6}).height(), 50);
    EXPECT_EQ(table.rectForRowAtIndexPath({5, 0}).height(), 73);
    EXPECT_GE(table.rectForRowAtIndexPath({4, 1}).height(), 60);
    // Owner "Demo", shown as the owner's name; someone else's icon has no Edit button.
    EXPECT_EQ(screen->user_name_button_()->currentTitle(), "Demo");
    // Aki is logged in and the owner is Demo, so no right bar button item is set.
    EXPECT_FALSE(screen->navigationItem().rightBarButtonItem());
}

TEST_F(IconDetail, AnIconWithoutCommentsOrRelatedItemsHasFiveSectionsAndNoCommentHeader) {
    // Opened without logging in, on an icon with neither related wallpaper nor comments.
    auto screen = open(kThirdIcon);
    auto& table = *screen->detailTable();
    // Without the related section, Comment moves to section 3 and tags to 4, which gives five
    // sections; the empty comment section still has one row, 50 high.
    ASSERT_EQ(table.numberOfSections(), 5);
    EXPECT_EQ(table.numberOfRowsInSection(3), 1);
    EXPECT_EQ(table.rectForRowAtIndexPath({3, 0}).height(), 50);
    // Headers only from section 3, and none for an empty comments section.
    auto* delegate = dynamic_cast<kit::TableViewDelegate*>(screen.get());
    EXPECT_EQ(delegate->tableViewHeightForHeaderInSection(table, 1), 0);
    EXPECT_EQ(delegate->tableViewHeightForHeaderInSection(table, 3), 0);
    EXPECT_EQ(delegate->tableViewHeightForHeaderInSection(table, 4), 40);
}

TEST_F(IconDetail, RelatedWallpapersAreInsertedOnceAndRemovedAgain) {
    // Opens with the id list {1, 2, 3} at index 0, so the next paging button leads to icon 2 and
    // then to icon 3.
    auto screen = open(kNewestIcon, kit::Array{"1", "2", "3"}, 0);
    EXPECT_EQ(screen->table_items().size(), 6u);
    // Gives the paging buttons a second of the driver's clock before the tap.
    ASSERT_TRUE(kit::driver::wait(1));
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(screen->PagingButtons()[1])));  // to icon 2: related too
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(screen->iconID(), kSecondIcon);
    // Icon 2 also has related wallpaper, so there are still six sections with Related wallpaper at
    // index 3, not added a second time.
    EXPECT_EQ(screen->table_items().size(), 6u);
    EXPECT_EQ(screen->table_items()[3], "Related wallpaper");
    ASSERT_TRUE(kit::driver::wait(1));
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(screen->PagingButtons()[1])));  // to icon 3: none
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Icon 3 has none, so the section is taken out and Comment moves up to index 3.
    EXPECT_EQ(screen->table_items().size(), 5u);
    EXPECT_EQ(screen->table_items()[3], "Comment");
}

TEST_F(IconDetail, TheTitleCountsSixtyItemsPerListPageAndTheButtonsFollowThePosition) {
    kit::Array ids;
    // Sixty ids: the first two are icons 1 and 2, and the rest, 102 to 159, only fill the page.
    for (int i = 0; i < 60; ++i) ids.push_back(std::to_string(i < 2 ? i + 1 : 100 + i));
    // The title expected below reads index 0 on page 1 as 1*60+0+1 = 61, out of (1+1)*60 = 120.
    auto screen = open(kNewestIcon, ids, 0, 1);
    auto title = std::dynamic_pointer_cast<kit::Label>(screen->navigationItem().titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Details of the icon\n(61/120)");
    ASSERT_TRUE(kit::driver::wait(1));
    const auto& buttons = screen->PagingButtons();
    // At index 0 there is no item before, so only the next button shows.
    EXPECT_TRUE(buttons[0]->isHidden());
    EXPECT_FALSE(buttons[1]->isHidden());

    // Paging forward to index 1 shows icon 2 as 62 of 120, and the previous button appears.
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(buttons[1])));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_TRUE(kit::driver::wait(1));
    EXPECT_EQ(screen->iconID(), kSecondIcon);
    EXPECT_EQ(std::dynamic_pointer_cast<kit::Label>(screen->navigationItem().titleView())->text(),
              "Details of the icon\n(62/120)");
    EXPECT_FALSE(buttons[0]->isHidden());
}

TEST_F(IconDetail, PagingButtonsShowOnlyForIdsTheListHolds) {
    const struct {
        const char* name;
        kit::Array ids;
        int index;
        bool previous;
        bool next;
    } cases[] = {
        {"last of two", {"1", "2"}, 1, true, false},
        {"only one", {"1"}, 0, false, false},
        {"index past the list", {"1"}, 3, false, false},
        {"no list", {}, 0, false, false},
        // A refused id is no item to page to: nothing would be asked for it.
        {"refused neighbours", {"12abc", "2", kit::Value()}, 1, false, false},
        {"refused neighbours", {-1, "2", 1.5}, 1, false, false},
        {"zero and a wide one", {"0", "2", "9223372036854775807"}, 1, false, true},
    };
    // In the last case an id of "0" gives no previous button while the wide id still gives a next
    // one; an index past the list gives neither.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the screen by hand instead of with open, so the list and index are set before it
        // appears.
        auto screen = AboutIconVIewController::create();
        screen->setIsShowPagingButton(true);
        screen->setDataIDArray(c.ids.empty() ? nullptr : std::make_shared<kit::Array>(c.ids));
        screen->setArrayIndex(c.index);
        screen->setIconID(kNewestIcon);
        // Only the first case needs an app to be opened; later cases push onto the navigation
        // controller already on screen.
        if (!app) open(kThirdIcon);
        front()->navigationController()->pushViewController(screen, false);
        ASSERT_TRUE(kit::driver::runUntilIdle());
        ASSERT_TRUE(kit::driver::wait(1));
        // A button counts as shown when it is not hidden.
        EXPECT_EQ(!screen->PagingButtons()[0]->isHidden(), c.previous);
        EXPECT_EQ(!screen->PagingButtons()[1]->isHidden(), c.next);
    }
}

TEST_F(IconDetail, EveryAppearanceFetchesTheDetailAgain) {
    // Read before opening, so each later step shows up as a rise of exactly one.
    const long long before = views(kThirdIcon);
    auto screen = open(kThirdIcon);
    EXPECT_EQ(views(kThirdIcon), before + 1);
    // Pushing another screen and going back makes the detail screen appear again, which fetches a
    // second time.
    screen->navigationController()->pushViewController(UVBaseViewController::create(), false);
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(views(kThirdIcon), before + 2);
    // A pull to refresh is the third fetch.
    ASSERT_TRUE(kit::driver::pullToRefresh());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(views(kThirdIcon), before + 3);
    ASSERT_TRUE(kit::driver::wait(1));
    // After the fetch and a second of clock, the loading cover is hidden again.
    EXPECT_TRUE(screen->loadingCover()->isHidden());
}

TEST_F(IconDetail, AnUnknownIconShowsTheAlertWhoseButtonReturnsToTheRoot) {
    // An id the service has no icon for, as the expected alert shows.
    open(9999);
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "Icon not found.");
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
    ASSERT_TRUE(kit::driver::wait(1));
    // After OK the detail screen is no longer in front.
    EXPECT_FALSE(frontAs<AboutIconVIewController>());
}

TEST_F(IconDetail, AFailedRequestShowsThePanelWhoseReloadAsksForTheSameIconAgain) {
    auto screen = open(kThirdIcon);
    // Counted after opening, so only the fetch made by Reload is measured.
    const long long before = views(kThirdIcon);
    serviceReachable(false);
    ASSERT_TRUE(kit::driver::pullToRefresh());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_TRUE(app->window()->viewWithTag(kErrorPanelTag));
    // The screen still records the detail request as the one in flight, which is what Reload sends
    // again.
    EXPECT_EQ(screen->nowSendAPI(), DetailViewController::Request::Detail);
    serviceReachable(true);
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Reload")));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(views(kThirdIcon), before + 1);
    EXPECT_TRUE(screen->isDataSet());
}

// A reload of the icon shown that fails, its panel cancelled, leaves the icon shown and its
// buttons working: the comment button opens its comments once the service is back.
TEST_F(IconDetail, AFailedReloadOfTheShownIconKeepsItsCommentButtonWorking) {
    // Logged in, so the top row's comment button is enabled; for a guest it is disabled.
    logIn(kAki);
    auto screen = open(kNewestIcon);
    serviceReachable(false);
    ASSERT_TRUE(kit::driver::pullToRefresh());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Cancel")));
    ASSERT_TRUE(kit::driver::wait(1));  // the panel fades out
    serviceReachable(true);
    EXPECT_TRUE(screen->isDataSet());
    // Scrolls to the top so that the top row's cell exists to be read.
    screen->detailTable()->scrollToRowAtIndexPath({0, 0}, kit::TableViewScrollPosition::Top, false);
    auto top = std::dynamic_pointer_cast<IconTopcell>(screen->detailTable()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(top);
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(top->comment_button())));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // The comment list opened is for the icon that stayed shown.
    auto list = frontAs<IconCommentListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->iconID(), kNewestIcon);
}

// A failed pull ends when its panel is cancelled: the header closes and the page takes touches
// with the clock still at the moment of the Cancel.
TEST_F(IconDetail, CancellingAFailedPullClosesItsHeaderAndFreesThePageAtOnce) {
    auto screen = open(kThirdIcon);
    serviceReachable(false);
    ASSERT_TRUE(kit::driver::pullToRefresh());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_TRUE(app->window()->viewWithTag(kErrorPanelTag));
    auto& table = *screen->detailTable();
    // The pull-to-refresh header is found among the table's subviews; if more than one matches,
    // the last one is kept.
    std::shared_ptr<kit::PullToRefreshHeader> header;
    for (const auto& view : table.subviews())
        if (auto found = std::dynamic_pointer_cast<kit::PullToRefreshHeader>(view)) header = found;
    ASSERT_TRUE(header);
    // While the failure panel is up, the header is still loading.
    ASSERT_EQ(header->state(), kit::PullToRefreshState::Loading);

    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Cancel")));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    kit::finishAnimations();  // the panel's fade, as the device shell ends it after every command
    // Cancelling returns the header to Normal, gives back the top inset and hides the loading
    // cover, with no wait on the clock.
    EXPECT_EQ(header->state(), kit::PullToRefreshState::Normal);
    EXPECT_EQ(table.contentInset().top, 0);
    EXPECT_TRUE(screen->loadingCover()->isHidden());
    // A second pull is taken and starts loading, so the first pull no longer holds the page.
    EXPECT_TRUE(kit::driver::pullToRefresh());  // a new pull is taken
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(header->state(), kit::PullToRefreshState::Loading);
    // The service is turned back on only after the new pull has been checked.
    serviceReachable(true);
}

TEST_F(IconDetail, AGuestSeesTheTopRowDisabledAndTheAllowanceOnTheSetUpButton) {
    // The guest may set up an icon three more times, and that count shows in the set-up button's
    // title.
    setGuestAllowance(GuestItem::Icon, 3);
    auto screen = open(kThirdIcon);
    auto top = std::dynamic_pointer_cast<IconTopcell>(screen->detailTable()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(top);
    // Like, share, comment and report all stay disabled for a guest.
    for (const auto& button : {top->like_button_(), top->share_button(), top->comment_button(), top->report_button()})
        EXPECT_FALSE(button->isEnabled());
    // Only the red component of the share button's normal title colour is compared.
    EXPECT_DOUBLE_EQ(top->share_button()->titleColor(kit::ControlStateNormal).red, 0.862745);
    EXPECT_EQ(top->ok_button()->currentTitle(), "Set up link\nRemaining 3 times");
    EXPECT_TRUE(top->ok_button()->isEnabled());
    // The icon is open, so the not-open cover stays hidden.
    EXPECT_TRUE(top->not_open_view()->isHidden());
}

TEST_F(IconDetail, PrivateAndExaminedIconsSayWhyAndDisableSharingEvenLoggedIn) {
    logIn(kAki);
    const struct {
        int icon;
        const char* text;
    } cases[] = {{privateIcon(), "This is a Private icon."}, {kExaminedIcon, "This icon is under examination."}};
    // Each case is a logged-in view of an icon that is not open: the cover shows the reason,
    // share, report and like count are disabled, and like stays enabled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto screen = open(c.icon);
        auto top = std::dynamic_pointer_cast<IconTopcell>(screen->detailTable()->cellForRowAtIndexPath({0, 0}));
        ASSERT_TRUE(top);
        EXPECT_FALSE(top->not_open_view()->isHidden());
        EXPECT_EQ(top->not_open_label()->text(), c.text);
        EXPECT_FALSE(top->share_button()->isEnabled());
        EXPECT_FALSE(top->report_button()->isEnabled());
        EXPECT_FALSE(top->like_count_button()->isEnabled());
        EXPECT_TRUE(top->like_button_()->isEnabled());
    }
}

TEST_F(IconDetail, TheGuideShowsOnceForALoggedInUser) {
    logIn(kAki);
    // The first visit is made before the flag is cleared, so the second visit reads the cleared
    // flag.
    open(kThirdIcon);
    kit::UserDefaults::standard().setBool(false, "FirstAboutIconRead");
    auto screen = open(kThirdIcon);
    // With the flag false, the guide view shows.
    ASSERT_FALSE(screen->navigationView()->isHidden());
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Close")));
    EXPECT_TRUE(screen->navigationView()->isHidden());
    // Closing the guide sets the flag, so the guide does not show again.
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("FirstAboutIconRead"));
}

TEST_F(IconDetail, AVisitShowsThePictureAlreadyDecodedWithoutDecodingItAgain) {
    // Returns the top row's image, or null when the top row is not an IconTopcell.
    auto shownPicture = [](AboutIconVIewController& screen) {
        auto top = std::dynamic_pointer_cast<IconTopcell>(topRowOf(screen));
        return top ? top->icon_image()->image() : nullptr;
    };
    auto first = open(kNewestIcon);
    const auto picture = shownPicture(*first);
    ASSERT_NE(picture, nullptr);
    // Pops and drops the first screen so the second visit cannot reuse its cell.
    navigation()->popViewController(false);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    first.reset();
    // The Top screen still holds the icon's picture: the next visit shows it as it is.
    auto second = open(kNewestIcon);
    // Taken after the second visit opens, so only decodes made while showing and reloading would
    // change it.
    const std::size_t decodes = kit::decodedImageCount();
    EXPECT_EQ(shownPicture(*second), picture);
    // Reloading the table builds the top row again, and it must still show the same image object.
    second->detailTable()->reloadData();
    EXPECT_EQ(shownPicture(*second), picture);
    EXPECT_EQ(kit::decodedImageCount(), decodes);
}

}  // namespace
}  // namespace detailtest
