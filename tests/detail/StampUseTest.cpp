/*
 * Exercises the Use button of the stamp detail screen on sample stamp 57. The use helper taps the
 * button, passes a guest's confirmation and picks an entry in the Use sheet. Each test then checks
 * where the picture went (a photo album, another application's menu or a mail attachment), the
 * stamp's download count in the store, the guest allowance and the download overlay. Tests may
 * change the login, the system version, photo access or service reachability before opening the
 * screen, and TearDown puts the device back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DetailScreenFixture.h"
#include "core/AppDelegate.h"
#include "core/GuestAllowance.h"
#include "detail/StampTopCell.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/FileIO.h"
#include "foundation/Sandbox.h"
#include "services/ServiceLog.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/ChoiceView.h"
#include "ui/Button.h"
#include "ui/DocumentInteractionController.h"
#include "ui/Image.h"
#include "ui/MailComposeViewController.h"
#include "ui/PhotoLibrary.h"
#include "ui/TableView.h"
#include "ui/Toolbar.h"
#include "ui/Window.h"

namespace detailtest {
namespace {

constexpr int kStamp = 57;  // the third sample stamp
// This is the album a save lands in for version 6.0 in the cases below; 5.1.1 saves to the camera
// roll instead.
constexpr const char* kAlbum = "Tavelin スタンプ";

class StampUse : public DetailScreenTest {
protected:
    // Resets the device so that a system version set by one test does not reach the next.
    void TearDown() override {
        kit::Device::current().reset();
        DetailScreenTest::TearDown();
    }
    std::shared_ptr<StampTopCell> topRow(AboutStampViewController& screen) {
        // Scrolls the top row into view without animation before taking its cell; the cast gives
        // null if that row holds another cell type.
        screen.detailTable()->scrollToRowAtIndexPath({0, 0}, kit::TableViewScrollPosition::Top, false);
        return std::dynamic_pointer_cast<StampTopCell>(screen.detailTable()->cellForRowAtIndexPath({0, 0}));
    }
    // Taps Use, passes a guest's confirmation and chooses in the Use sheet; runs until it settles.
    void use(AboutStampViewController& screen, const char* choice) {
        kit::ChoiceView::resetShown();  // the alerts of an earlier use
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(topRow(screen)->ok_button())));
        // Tag 5 marks the guest confirmation. A logged-in user goes straight to the sheet, so Yes
        // is pressed only when the newest alert carries that tag.
        if (!kit::AlertView::shownAlerts().empty() && kit::AlertView::shownAlerts().back()->tag() == 5)
            ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
        // The Use sheet must carry tag 2, and the choice is pressed by its title.
        ASSERT_FALSE(kit::ActionSheet::shownSheets().empty());
        EXPECT_EQ(kit::ActionSheet::shownSheets().back()->tag(), 2);
        ASSERT_TRUE(kit::driver::pressAlertButton(choice));
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }
    long long downloads() {
        return store->queryRow("SELECT downloads FROM items WHERE id = ?", {kStamp})["downloads"].integerValue();
    }
    // The overlay counts as shown while any view with its tag is in the window.
    bool overlayShown() const { return static_cast<bool>(app->window()->viewWithTag(kDownloadDimViewTag)); }
};

TEST_F(StampUse, AGuestsSaveIsCountedAndLowersTheCounterALoggedInOneNever) {
    auto screen = openStamp(kStamp);
    const long long before = downloads();
    use(*screen, "Save to camera Roll");
    EXPECT_EQ(alertTitle(), "Save is successful!");
    EXPECT_EQ(alertMessage(), "Stamp saved on camera roll.");
    ASSERT_EQ(kit::PhotoLibrary::savedFiles(kAlbum).size(), 1u);
    EXPECT_TRUE(kit::Image::imageWithData(*kit::files::read(kit::PhotoLibrary::savedFiles(kAlbum)[0])));
    EXPECT_EQ(downloads(), before + 1);
    // A guest starts with 3 uses. A counted save lowers the allowance to 2, and the button title
    // follows it.
    EXPECT_EQ(guestAllowance(GuestItem::Stamp), 2);
    EXPECT_EQ(screen->nowSendAPI(), DetailViewController::Request::DownloadCount);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(topRow(*screen)->ok_button()->currentTitle(), "Use\nRemaining 2 times");

    // The allowance is set to 0 before logging in, to show that it does not hold back a logged-in
    // user: the save still counts (before + 2), and the allowance stays 0.
    setGuestAllowance(GuestItem::Stamp, 0);
    logIn(kAki);
    screen = openStamp(kStamp);
    EXPECT_EQ(topRow(*screen)->ok_button()->currentTitle(), "Use");
    use(*screen, "Save to camera Roll");  // no confirmation: straight to the sheet
    EXPECT_EQ(downloads(), before + 2);
    EXPECT_EQ(guestAllowance(GuestItem::Stamp), 0);
}

TEST_F(StampUse, AGuestWithoutDownloadsLeftGetsTheErrorOnly) {
    auto screen = openStamp(kStamp);
    setGuestAllowance(GuestItem::Stamp, 0);
    // The table is reloaded so the top row picks up the zero allowance. The log is reset so that
    // the first analytics call is the tap's own.
    screen->detailTable()->reloadData();
    kit::ServiceLog::reset();
    ASSERT_TRUE(tapAndSettle(topRow(*screen)->ok_button()));
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "To place this Stamp on the home screen please log in or register as a member.");
    // No sheet appears, yet the button's analytics event is still logged.
    EXPECT_TRUE(kit::ActionSheet::shownSheets().empty());
    EXPECT_EQ(kit::ServiceLog::calls("Analytics").at(0).name, "DLボタン_スタンプ詳細P");
}

TEST_F(StampUse, TheAlbumFollowsTheSystemVersionAndItsAccess) {
    logIn(kAki);
    const struct {
        const char* version;
        kit::PhotoAuthorizationStatus access;
        const char* album;  // where the picture goes; nullptr: refused
    } cases[] = {
        {"6.1.4", kit::PhotoAuthorizationStatus::Denied, nullptr},
        {"7.0", kit::PhotoAuthorizationStatus::Restricted, nullptr},
        {"6.0", kit::PhotoAuthorizationStatus::Authorized, kAlbum},
        {"5.1.1", kit::PhotoAuthorizationStatus::Authorized, kit::kCameraRollAlbum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        kit::Device::current().systemVersion = c.version;
        kit::PhotoLibrary::setAuthorizationStatus(c.access);
        auto screen = openStamp(kStamp);
        const long long before = downloads();
        // For the refused cases this reads kAlbum only so that saved is defined; those cases stop
        // at the alert before saved is compared.
        const auto saved = kit::PhotoLibrary::savedFiles(c.album ? c.album : kAlbum).size();
        use(*screen, "Save to camera Roll");
        // Denied or restricted access stops the save with an alert and counts nothing, whatever
        // the version.
        if (!c.album) {
            EXPECT_EQ(alertTitle(), "フォトアルバムへのアクセスが許可されていません");
            EXPECT_EQ(downloads(), before);
            EXPECT_FALSE(overlayShown());
            continue;
        }
        EXPECT_EQ(kit::PhotoLibrary::savedFiles(c.album).size(), saved + 1);
        EXPECT_EQ(downloads(), before + 1);
    }
}

TEST_F(StampUse, OtherApplicationsCountAsSoonAsTheMenuShowsAndNotWithoutOne) {
    logIn(kAki);
    auto screen = openStamp(kStamp);
    const long long before = downloads();
    use(*screen, "Other Applications");
    // With no application registered for the picture's type, this choice ends in an alert and
    // counts nothing.
    EXPECT_EQ(alertMessage(), "Corresponding application is not being installed.");
    EXPECT_EQ(downloads(), before);

    // Once one viewer is registered for PNG, the menu appears. It opens pict.png in the documents
    // folder and is anchored on the screen's whole view.
    kit::DocumentInteractionController::setApplicationsForType("public.png", {"Viewer"});
    use(*screen, "Other Applications");
    auto menu = kit::DocumentInteractionController::menuShown();
    ASSERT_TRUE(menu);
    const auto file = kit::Sandbox::current().documents() / "pict.png";
    EXPECT_EQ(menu->file(), file);
    EXPECT_TRUE(kit::Image::imageWithData(*kit::files::read(file)));
    EXPECT_EQ(menu->menuRect(), screen->view()->frame());
    EXPECT_EQ(menu->menuView(), screen->view());
    EXPECT_EQ(downloads(), before + 1);  // before any choice
    menu->dismissMenu();
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Dismissing the menu without a choice neither counts again nor leaves the overlay up.
    EXPECT_EQ(downloads(), before + 1);
    EXPECT_FALSE(overlayShown());
}

TEST_F(StampUse, AMailIsCountedOnlyWhenSent) {
    auto screen = openStamp(kStamp);
    const long long before = downloads();
    // When mail cannot be sent, the choice ends in an alert, which is answered before mail is
    // allowed again.
    kit::MailComposeViewController::setCanSendMail(false);
    use(*screen, "Attach to Email");
    EXPECT_EQ(alertMessage(),
              "Mail application cannot be opened.Please use this feature once you have the mail application setting done.");
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    kit::MailComposeViewController::setCanSendMail(true);

    const struct {
        kit::MailComposeResult result;
        const char* says;  // "" for nothing
        int counted;
    } cases[] = {{kit::MailComposeResult::Cancelled, "", 0},
                 {kit::MailComposeResult::Failed, "Failed to send your mail. Please check your network setting.", 0},
                 {kit::MailComposeResult::Sent, "Your mail has been sent. ", 1}};
    // Each case adds its counted value, so after Cancelled, Failed and Sent the count is before +
    // 0 + 0 + 1.
    long long expected = before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        use(*screen, "Attach to Email");
        auto composer = std::dynamic_pointer_cast<kit::MailComposeViewController>(screen->presentedViewController());
        ASSERT_TRUE(composer);
        EXPECT_EQ(composer->subject(), "");
        EXPECT_EQ(composer->toRecipients(), std::vector<std::string>{""});
        ASSERT_EQ(composer->attachments().size(), 1u);
        EXPECT_EQ(composer->attachments()[0].fileName, "image");
        EXPECT_EQ(composer->attachments()[0].mimeType, "image/png");
        EXPECT_EQ(composer->messageBody(), "Sending from Tavelin");
        // The login toolbar stays hidden while the composer is up.
        EXPECT_TRUE(app->loginToolbar()->isHidden());
        composer->finish(c.result);
        ASSERT_TRUE(kit::driver::runUntilIdle());
        EXPECT_FALSE(screen->presentedViewController());
        EXPECT_FALSE(app->loginToolbar()->isHidden());  // a guest's toolbar comes back
        EXPECT_EQ(std::string(alertMessage()), c.says);
        expected += c.counted;
        EXPECT_EQ(downloads(), expected);
    }
    // This test runs as a guest starting from 3 uses; only the sent mail counted, so 2 remain.
    EXPECT_EQ(guestAllowance(GuestItem::Stamp), 2);
}

TEST_F(StampUse, APictureThatCannotBeFetchedOrIsCancelledSaysSoAndCountsNothing) {
    logIn(kAki);
    auto screen = openStamp(kStamp);
    const long long before = downloads();
    // The stamp's image now names a file that does not exist, and the screen is reopened, so
    // fetching the picture fails.
    store->execute("UPDATE items SET image = 'missing.png' WHERE id = ?", {kStamp});
    screen = openStamp(kStamp);
    use(*screen, "Save to camera Roll");
    EXPECT_EQ(alertTitle(), "Failed to save the Stamp.");
    EXPECT_EQ(alertMessage(), "Please try again after you check the connection status.");
    EXPECT_FALSE(overlayShown());
    // After the failure the overlay is gone and Use stays enabled, so the second attempt below can
    // start.
    EXPECT_TRUE(topRow(*screen)->ok_button()->isEnabled());

    // This attempt is made by hand instead of through use, so that the overlay's close button can
    // be pressed while the picture is still on its way. The logged-in user gets no confirmation
    // before the sheet.
    kit::ChoiceView::resetShown();
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(topRow(*screen)->ok_button())));
    ASSERT_TRUE(kit::driver::pressAlertButton("Save to camera Roll"));
    ASSERT_TRUE(overlayShown());  // the picture is on its way
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(app->window()->viewWithTag(kDownloadCloseButtonTag))));
    EXPECT_EQ(alertMessage(), "スタンプの保存がキャンセルされました");
    EXPECT_FALSE(overlayShown());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Cancelling counts nothing and saves nothing to the album.
    EXPECT_EQ(downloads(), before);
    EXPECT_TRUE(kit::PhotoLibrary::savedFiles(kAlbum).empty());
}

TEST_F(StampUse, AFailedCountIsSentAgainByReloadUnderTheOverlaysSpinner) {
    auto screen = openStamp(kStamp);
    const long long before = downloads();
    serviceReachable(false);  // the picture still comes from the service's own address
    use(*screen, "Save to camera Roll");
    // With the service unreachable the picture is still saved but the count fails, so the
    // allowance stays at 3.
    EXPECT_EQ(kit::PhotoLibrary::savedFiles(kAlbum).size(), 1u);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(guestAllowance(GuestItem::Stamp), 3);
    serviceReachable(true);
    // Reload retries only the count. The overlay returns without its close button, and once things
    // settle the count rises by one and the allowance falls to 2.
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Reload")));
    EXPECT_TRUE(overlayShown());
    EXPECT_FALSE(app->window()->viewWithTag(kDownloadCloseButtonTag));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(downloads(), before + 1);
    EXPECT_EQ(alertTitle(), "Save is successful!");
    EXPECT_EQ(guestAllowance(GuestItem::Stamp), 2);
    EXPECT_FALSE(overlayShown());
}

}  // namespace
}  // namespace detailtest
