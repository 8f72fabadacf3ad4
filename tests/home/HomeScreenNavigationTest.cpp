/*
 * Tests where the home screen's taps, searches, keyboard handling, editing, user links and ads
 * lead. Each test launches the app through the shared fixture and acts through the driver's taps,
 * typing and row selection. It then checks the controller that ends up in front and the values
 * that controller was given. Row `{0, 2}` is the new-icons row and row `{1, 3}` holds the search
 * field. Some tests loop over regions or offsets and relaunch for each case.
 */
#include <gtest/gtest.h>

#include "HomeScreenFixture.h"
#include "community/MyPageTopViewController.h"
#include "community/UserPageTopViewController.h"
#include "core/UVConnection.h"
#include "core/ui/IconButton.h"
#include "detail/AboutIconVIewController.h"
#include "driver/FrontScreen.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/Json.h"
#include "foundation/NotificationCenter.h"
#include "ui/FirstResponder.h"
#include "home/IconButtonView.h"
#include "home/TopIconDetailCell.h"
#include "home/TopSearchCell.h"
#include "lists/CategorySearchListViewController.h"
#include "lists/IconListViewController.h"
#include "lists/WallpaperListViewController.h"
#include "ui/Application.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "foundation/URL.h"
#include "ui/Button.h"
#include "support/RowIds.h"

namespace hometest {
namespace {

namespace driver = kit::driver;

// Advances one second of test time so that pushes finish, then returns the front controller cast
// to `Screen`. The result is null when the front screen is of another type, which the tests check
// with `ASSERT_TRUE`.
template <class Screen>
std::shared_ptr<Screen> front() {
    EXPECT_TRUE(driver::wait(1));
    return std::dynamic_pointer_cast<Screen>(driver::FrontScreen::current().controller());
}

using HomeScreenNavigation = HomeScreenTest;

// Slot 1 is the second icon of the new-icons row. Its detail screen gets paging enabled, all 10
// ids of the row's list and index 1, so paging can move to neighbouring icons.
TEST_F(HomeScreenNavigation, TheSecondNewIconOpensItsDetailWithTheRowForPaging) {
    launch();
    auto row = std::dynamic_pointer_cast<TopIconDetailCell>(home()->topTableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver::tap(row->slot(1)->iconButton()));
    auto detail = front<AboutIconVIewController>();
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->isShowPagingButton());
    ASSERT_TRUE(detail->dataIDArray());
    EXPECT_EQ(detail->dataIDArray()->size(), 10u);
    EXPECT_EQ(detail->arrayIndex(), 1);
    EXPECT_EQ(detail->iconID(), 102);
}

// The new list is replaced by the entries from `rowids`. Only entries with a record id fill slots,
// in order, so slot 2 gets no tap action. The detail's id array holds just those ids, kept as the
// string and the number the test expects, and index 1 points at the second of them.
TEST_F(HomeScreenNavigation, OnlyNewIconsWithARecordIdAreShownAndOpenedWithTheirPlace) {
    kit::Dict reply = iconsReply();
    kit::Dict result = *reply["result"].asDict();
    result.set("new", kit::json::parse(rowids::entries()));
    reply.set("result", std::move(result));
    answer("/top/contents", reply);
    launch();
    auto row = std::dynamic_pointer_cast<TopIconDetailCell>(home()->topTableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->slot(0)->iconLabels()->text(), rowids::kFirstName);
    EXPECT_EQ(row->slot(1)->iconLabels()->text(), rowids::kSecondName);
    EXPECT_FALSE(row->slot(2)->iconButton()->hasActions(kit::ControlEventTouchUpInside));  // past the last
    ASSERT_TRUE(driver::tap(row->slot(1)->iconButton()));
    auto detail = front<AboutIconVIewController>();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->dataIDArray());
    EXPECT_EQ(*detail->dataIDArray(), (kit::Array{"007", 5}));
    EXPECT_EQ(detail->arrayIndex(), 1);
    EXPECT_EQ(detail->iconID(), rowids::kSecondId);
}

// The row's "all" button opens the icon list in mode "new" with scope "all".
TEST_F(HomeScreenNavigation, TheNewIconsAllButtonOpensTheNewList) {
    launch();
    auto row = std::dynamic_pointer_cast<TopIconDetailCell>(home()->topTableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(row && row->allButton());
    ASSERT_TRUE(driver::tap(row->allButton()));
    auto list = front<IconListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->page_title(), "New Icons");
    EXPECT_EQ(list->scope(), "all");
    EXPECT_EQ(list->mode(), "new");
}

// Home keeps the navigation bar hidden. A screen pushed from it shows the bar, and going back
// hides it again.
TEST_F(HomeScreenNavigation, AScreenOpenedFromHomeShowsItsBarAndGoesBack) {
    launch();
    auto navigation = home()->navigationController();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    auto row = std::dynamic_pointer_cast<TopIconDetailCell>(home()->topTableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(row && row->allButton());
    ASSERT_TRUE(driver::tap(row->allButton()));
    ASSERT_TRUE(front<IconListViewController>());
    EXPECT_FALSE(navigation->isNavigationBarHidden());

    ASSERT_TRUE(driver::goBack());
    EXPECT_EQ(front<FirstViewController>(), home());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
}

// The table is scrolled so that the search row sits at the bottom and its cell exists. On the
// Wallpapers page the field's label reads "Wallpaper search". A newline in the typed text submits
// "cat" as a keyword search in the wallpaper list.
TEST_F(HomeScreenNavigation, ASearchOnTheWallpaperPageOpensTheWallpaperList) {
    launch();
    ASSERT_TRUE(driver::tap(driver::byText("Wallpapers")));
    ASSERT_TRUE(driver::runUntilIdle());
    auto table = home()->topTableView();
    table->scrollToRowAtIndexPath({1, 3}, kit::TableViewScrollPosition::Bottom, false);
    auto search = home()->searchCell();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->SearchText()->text(), "Wallpaper search");
    ASSERT_TRUE(driver::type(search->search_field(), "cat\n"));
    auto list = front<WallpaperListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->page_title(), "Search:cat");
    EXPECT_EQ(list->keyword(), "cat");
    EXPECT_EQ(list->keyword_type(), "keyword");
    EXPECT_EQ(list->mode(), "search");
}

// The keyboard of the search field lifts the table by its height less 35 (Japan, far from the end),
// 135 (Japan, within 370 points of the end) or 30 (elsewhere); once, until it hides, when the table
// brings the search field down to its bottom.
TEST_F(HomeScreenNavigation, TheSearchKeyboardLiftsTheTableByTheRegionsOffsets) {
    // Each case sets how far the content end lies below the offset, and the lift expected for a
    // 250-high keyboard. Japan 400 from the end lifts 250 - 35 = 215. Japan 370, within reach of
    // the end, lifts 250 - 135 = 115. The US lifts 250 - 30 = 220 at both 400 and 200.
    const struct {
        const char* country;
        double fromTheEnd;  // content height less the offset
        double lift;        // the offset's change for a keyboard 250 high
    } cases[] = {{"JP", 400, 250 - 35}, {"JP", 370, 250 - 135}, {"US", 400, 250 - 30}, {"US", 200, 250 - 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + std::to_string(c.fromTheEnd));
        kit::Device::current().localeCountry = c.country;
        launch();
        auto table = home()->topTableView();
        // The offset is placed so that the content ends exactly `fromTheEnd` points below it.
        const double y = table->contentSize().height - c.fromTheEnd;
        table->setContentOffset({0, y});
        // The keyboard's begin frame is x 0, y 568, width 320, height 250. Its height, 250, is
        // what the expected lifts subtract from.
        const kit::Dict keyboard{{kit::kKeyboardFrameBeginUserInfoKey, kit::Array{0, 568, 320, 250}}};
        auto& center = kit::NotificationCenter::defaultCenter();

        center.post(kit::kKeyboardWillShowNotification, nullptr, keyboard);
        ASSERT_TRUE(driver::wait(1));
        EXPECT_EQ(table->contentOffset().y, y + c.lift);
        center.post(kit::kKeyboardWillShowNotification, nullptr, keyboard);  // shown already: stays
        ASSERT_TRUE(driver::wait(1));
        EXPECT_EQ(table->contentOffset().y, y + c.lift);

        center.post(kit::kKeyboardWillHideNotification, nullptr, keyboard);
        ASSERT_TRUE(driver::wait(1));
        // After the hide, the search row's bottom edge lines up with the bottom of the visible
        // area.
        const kit::Rect searchRow = table->rectForRowAtIndexPath({1, 3});
        EXPECT_EQ(searchRow.maxY(), table->contentOffset().y + table->bounds().height());
        const double bottom = table->contentOffset().y;
        center.post(kit::kKeyboardWillShowNotification, nullptr, keyboard);  // hidden in between: lifts again
        ASSERT_TRUE(driver::wait(1));
        EXPECT_NE(table->contentOffset().y, bottom);
    }
}

// The screen moves the table for the search field's keyboard and the platform moves nothing more:
// the table lies where the screen put it, by the keyboard's height less 30, the field above the
// keyboard, also where that takes the table past its end.
TEST_F(HomeScreenNavigation, TheSearchKeyboardMovesTheTableOnce) {
    // With 0 the search row sits at the bottom. With 200 the table is scrolled a further 200 past
    // that point, so the lift carries it beyond its end. In both cases the lift must be exactly
    // the keyboard height less 30.
    for (const double further : {0.0, 200.0}) {
        SCOPED_TRACE(further);
        kit::Device::current().localeCountry = "US";
        launch();
        auto table = home()->topTableView();
        table->scrollToRowAtIndexPath({1, 3}, kit::TableViewScrollPosition::Bottom, false);
        table->setContentOffset({0, table->contentOffset().y + further});
        const double y = table->contentOffset().y;
        const auto field = home()->searchCell()->search_field();
        ASSERT_TRUE(field->becomeFirstResponder());
        ASSERT_TRUE(driver::wait(1));
        EXPECT_EQ(table->contentOffset().y, y + kit::kKeyboardHeight - 30);
        // The field's bottom, in window coordinates, must lie at or above the keyboard's top.
        EXPECT_LE(field->convertRectToWindow(field->bounds()).maxY(), kit::FirstResponder::keyboardFrame().minY());
        field->resignFirstResponder();
    }
}

// Editing is passed on to the table both when switching on without animation and when switching
// off with animation.
TEST_F(HomeScreenNavigation, EditingTheScreenEditsItsTable) {
    launch();
    home()->setEditing(true, false);
    EXPECT_TRUE(home()->isEditing());
    EXPECT_TRUE(home()->topTableView()->isEditing());
    home()->setEditing(false, true);
    EXPECT_FALSE(home()->topTableView()->isEditing());
}

TEST_F(HomeScreenNavigation, AnEmptySearchOpensNothing) {
    launch();
    home()->topTableView()->scrollToRowAtIndexPath({1, 3}, kit::TableViewScrollPosition::Bottom, false);
    // The submit must succeed as typing, and its error text is printed on failure. Even so, no
    // list opens and home stays in front.
    const auto typed = driver::type(home()->searchCell()->search_field(), "\n");
    ASSERT_TRUE(typed) << typed.error;
    EXPECT_EQ(front<FirstViewController>(), home());
}

// On the Stamps page, row `{1, 1}` opens the category index with category check 1 and the stamp
// page as contents check.
TEST_F(HomeScreenNavigation, TheSearchRowsOpenTheIndexOfTheCurrentKind) {
    launch();
    ASSERT_TRUE(driver::tap(driver::byText("Stamps")));
    ASSERT_TRUE(driver::runUntilIdle());
    ASSERT_TRUE(driver::selectRow({1, 1}));
    auto index = front<CategorySearchListViewController>();
    ASSERT_TRUE(index);
    EXPECT_EQ(index->category_check(), 1);
    EXPECT_EQ(index->contents_check(), FirstViewController::kStampPage);
}

// A home capture opens the own page only while logged in; a user slot whenever the id is the user's.
TEST_F(HomeScreenNavigation, UserTapsOpenTheOwnPageOnlyForTheOwnID) {
    // The token is set for user id 7 after launch, while the screen still shows as logged out.
    launch();  // logged out
    UVConnection::instance().updateToken("token", 7);
    // The sender's tag carries the user id that both handlers read.
    auto sender = kit::Button::create();
    sender->setTag(7);
    home()->Push_HomeImage(*sender);
    auto other = front<UserPageTopViewController>();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->userID(), 7);
    home()->navigationController()->popToRootViewController(false);

    home()->ToUserPage(*sender);
    EXPECT_TRUE(front<MyPageTopViewController>());
}

// In Japan the ads are three web views instead of banner views, and the home-captures row is 402
// high. No link is loaded inside the header. Of the three links, only the https one reaches the
// system to be opened, and the header keeps its own page.
TEST_F(HomeScreenNavigation, InJapanTheAdPagesSendOnlyWebLinksToTheBrowser) {
    kit::Device::current().localeCountry = "JP";
    launch();
    auto header = home()->adWebView();
    ASSERT_TRUE(header && home()->adWebViewCenter() && home()->adWebViewFooter());
    EXPECT_FALSE(home()->topAdView());
    EXPECT_EQ(home()->topTableView()->rectForRowAtIndexPath({0, 5}).height(), 402);

    EXPECT_FALSE(header->clickLink(*kit::URL::parse("https://ads.example/offer")));
    EXPECT_FALSE(header->clickLink(*kit::URL::parse("tel:0312345678")));
    EXPECT_FALSE(header->clickLink(*kit::URL::parse("tavelin://icon_detail?id=1")));
    ASSERT_TRUE(driver::runUntilIdle());
    const auto& opened = kit::Application::shared().openedURLs();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://ads.example/offer");
    EXPECT_EQ(header->request().url.lastPathComponent(), "icontop_header2.html");
}

// Outside Japan there are three banner views and no ad web view, and the row is 182 high. Entering
// the background removes all three banners, and returning to the foreground creates them again.
TEST_F(HomeScreenNavigation, ElsewhereThreeBannersStopInTheBackgroundAndComeBack) {
    kit::Device::current().localeCountry = "KR";
    launch();
    EXPECT_FALSE(home()->adWebView());
    EXPECT_TRUE(home()->topAdView() && home()->centerAdView() && home()->footerAdView());
    EXPECT_EQ(home()->topTableView()->rectForRowAtIndexPath({0, 5}).height(), 182);

    kit::Application::shared().enterBackground();
    EXPECT_FALSE(home()->topAdView() || home()->centerAdView() || home()->footerAdView());
    kit::Application::shared().enterForeground();
    EXPECT_TRUE(home()->topAdView() && home()->centerAdView() && home()->footerAdView());
}

}  // namespace
}  // namespace hometest

