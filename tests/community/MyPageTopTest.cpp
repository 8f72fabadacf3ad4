// The own page against the local service, signed in as demo (two captures, a Twitter account).
#include <gtest/gtest.h>

#include "SampleUsers.h"
#include "UserListScreenFixture.h"
#include "account/LoginViewController.h"
#include "account/SettingViewController.h"
#include "community/HomeImageCell.h"
#include "community/HomeImageViewController.h"
#include "community/IconLikeListViewController.h"
#include "community/MyPageContentsListViewController.h"
#include "community/MyPageEditViewController.h"
#include "community/MyPageTopCell.h"
#include "community/MyPageTopViewController.h"
#include "community/MypageItemListCell.h"
#include "core/UVUser.h"
#include "core/ui/IconButton.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "home/FirstViewController.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"

namespace {

using kit::driver::Element;

// Notification name the fixture listens for; the tests read the entries that sent() records under
// it as the list of own-page loads, so its size is the number of fetches.
constexpr const char* kOwnPageLoad = "uVConnectionDidReceivesData";

// Fixture for the own page: it opens the page, raises the reload flag and fetches a typed cell
// from the page's table.
class MyPageTop : public userlisttest::UserListScreenTest {
protected:
    // Starts listening for kOwnPageLoad before any test body runs, so the load that open()
    // triggers is counted too.
    void SetUp() override {
        UserListScreenTest::SetUp();
        listen(kOwnPageLoad);
    }
    std::shared_ptr<MyPageTopViewController> open() {
        // Launches with the "FirstMypageRead" argument before the page exists; the tests expect
        // exactly one load once show() returns.
        launch({"FirstMypageRead"});
        auto page = MyPageTopViewController::create();
        show(page);
        return page;
    }
    // Raises the defaults flag that the page checks when it appears again; the first test shows
    // that a load clears it and that only a raised flag brings a second load.
    static void setStale() { kit::UserDefaults::standard().setBool(true, "isNeedMypageReload"); }
    // Returns row 0 of the given section, cast to Cell; it is null when that cell is not a Cell or
    // is not there, which the tests catch with ASSERT_TRUE.
    template <class Cell>
    static std::shared_ptr<Cell> cell(MyPageTopViewController& page, int section) {
        return std::dynamic_pointer_cast<Cell>(page.user_table()->cellForRowAtIndexPath({section, 0}));
    }
};

TEST_F(MyPageTop, LoadsTheSignedInUserOnlyWhenMarkedStale) {
    logIn(kDemo);
    auto page = open();
    // One load on opening, with an empty payload: the page asks for the signed-in user without
    // naming one.
    ASSERT_EQ(sent(kOwnPageLoad).size(), 1u);
    EXPECT_TRUE(sent(kOwnPageLoad)[0].empty());
    EXPECT_EQ(page->title(), "Demo");
    // rfind with position 0 only matches at the start, so this checks that item 3 begins with
    // "Icon you posted(", whatever count follows it.
    EXPECT_EQ(page->table_items()[3].rfind("Icon you posted(", 0), 0u);
    EXPECT_FALSE(kit::UserDefaults::standard().boolForKey("isNeedMypageReload"));
    ASSERT_TRUE(cell<MyPageTopCell>(*page, 0));

    // Returning without the flag keeps the count at 1; after setStale the same round trip makes it
    // 2.
    leaveAndComeBack(*page);
    EXPECT_EQ(sent(kOwnPageLoad).size(), 1u);
    setStale();  // as a follow in a user list does
    leaveAndComeBack(*page);
    EXPECT_EQ(sent(kOwnPageLoad).size(), 2u);
}

// Swaps demo's linked Twitter row for a Facebook one in the service's store, then forces a reload:
// both flags must switch, so they come from each load and are not kept from the first.
TEST_F(MyPageTop, TheLinkedAccountFlagsFollowEachLoad) {
    logIn(kDemo);
    auto page = open();
    EXPECT_TRUE(page->isTWLogin());
    EXPECT_FALSE(page->isFBLogin());
    store->execute("DELETE FROM social_accounts WHERE user_id = ?", {kDemo});
    store->execute("INSERT INTO social_accounts (network, sns_id, user_id) VALUES ('facebook', '2999', ?)", {kDemo});
    setStale();
    leaveAndComeBack(*page);
    EXPECT_FALSE(page->isTWLogin());
    EXPECT_TRUE(page->isFBLogin());
}

// No logIn, so each open() meets a missing session: the page still counts as set and shows exactly
// one login alert, whichever button then answers it.
TEST_F(MyPageTop, AGoneSessionShowsTheLoginAlertOncePerLoad) {
    const struct {
        const char* button;
        bool opensLogin;
    } cases[] = {{"Login", true}, {"Cancel", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto page = open();
        EXPECT_TRUE(page->isDataset());
        ASSERT_EQ(kit::AlertView::shownAlerts().size(), 1u);
        EXPECT_EQ(alertMessage(), "You have to login from here.");
        ASSERT_TRUE(kit::driver::pressAlertButton(c.button));
        settle();
        // "Login" pushes the login screen with the bottom bar hidden; "Cancel" leaves the first
        // screen in front.
        if (c.opensLogin) {
            auto login = frontAs<LoginViewController>();
            ASSERT_TRUE(login);
            EXPECT_TRUE(login->hidesBottomBarWhenPushed());
        } else {
            EXPECT_TRUE(frontAs<FirstViewController>());
        }
        // Popping to the root gives the second case the same navigation stack the first one
        // started from.
        navigation()->popToRootViewController(false);
        settle();
    }
}

TEST_F(MyPageTop, ACapturesSheetOpensItsViewerFirstAndCancelDoesNothing) {
    logIn(kDemo);
    auto page = open();
    // Section 2 holds the captures' cell; index 1 is the second capture, so the viewer later must
    // show homeImages()[1].
    auto capture = cell<HomeImageCell>(*page, 2)->home_images()[1];
    // An empty error means the tap reached the capture and brought up its action sheet.
    ASSERT_EQ(kit::driver::tap(Element(capture)).error, "");
    ASSERT_TRUE(kit::driver::pressAlertButton("Cancel"));
    settle();
    // Cancel must present nothing.
    EXPECT_FALSE(page->presentedViewController());
    ASSERT_EQ(kit::driver::tap(Element(capture)).error, "");
    // The tapped index is already recorded while the sheet is still open, before any button is
    // chosen.
    EXPECT_EQ(page->home_index(), 1);
    ASSERT_TRUE(kit::driver::pressAlertButton("Expanding Capture"));
    settle();
    // The viewer comes presented inside its own navigation controller, not pushed onto the page's
    // stack.
    auto presented = std::dynamic_pointer_cast<kit::NavigationController>(page->presentedViewController());
    ASSERT_TRUE(presented);
    auto viewer = std::dynamic_pointer_cast<HomeImageViewController>(presented->topViewController());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->imageURL(), (*page->user()->homeImages())[1]["image"].stringValue());
}

TEST_F(MyPageTop, SettingsAndTheCountsOpenTheirScreensForTheSignedInUser) {
    logIn(kDemo);
    auto page = open();
    auto settings = page->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->title(), "Settings");
    ASSERT_TRUE(kit::driver::tap(Element(settings)));
    settle();
    // Settings is the right bar button and pushes the settings screen; popping back to the page
    // comes before the count button is tapped.
    EXPECT_TRUE(frontAs<SettingViewController>());
    navigation()->popToViewController(page, false);
    settle();
    ASSERT_TRUE(kit::driver::tap(Element(cell<MyPageTopCell>(*page, 0)->follow_list_button())));
    settle();
    auto follows = frontAs<IconLikeListViewController>();
    ASSERT_TRUE(follows);
    // The follow count opens the list of type "follow" for demo's own ID.
    EXPECT_EQ(follows->type(), "follow");
    EXPECT_EQ(follows->ID(), kDemo);
}

TEST_F(MyPageTop, EditOpensTheEditorAndEachMoreButtonTheOwnItemsOfItsKind) {
    logIn(kDemo);
    auto page = open();
    EXPECT_EQ(cell<HomeImageCell>(*page, 2)->title_label()->text(), "Home screen capture");
    ASSERT_TRUE(kit::driver::tap(Element(cell<MyPageTopCell>(*page, 0)->edit_button())));
    settle();
    EXPECT_TRUE(frontAs<MyPageEditViewController>());
    navigation()->popToViewController(page, false);
    settle();
    const auto moreButton = [&](int kind) -> std::shared_ptr<kit::Button> {
        // Scrolling section 3 + kind to the top first makes its cell exist before
        // cellForRowAtIndexPath is asked for it. Sections 3, 4 and 5 hold the Icon, WP and ST list
        // cells.
        page->user_table()->scrollToRowAtIndexPath({3 + kind, 0}, kit::TableViewScrollPosition::Top, false);
        if (kind == 0) return cell<MypageIconListCell>(*page, 3)->more_button();
        if (kind == 1) return cell<MypageWPListCell>(*page, 4)->more_button();
        return cell<MypageSTListCell>(*page, 5)->more_button();
    };
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(kit::driver::tap(Element(moreButton(kind))));
        settle();
        auto list = frontAs<MyPageContentsListViewController>();
        ASSERT_TRUE(list);
        // contents_check matches the section's kind: 0 for the icon list, 1 for WP, 2 for ST.
        EXPECT_EQ(list->contents_check(), kind);
        navigation()->popToViewController(page, false);
        settle();
    }
}

}  // namespace
