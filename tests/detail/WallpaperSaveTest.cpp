/*
 * Exercises the save button on the wallpaper detail screen: saving into the app's album, the
 * dimming overlay, progress bar and stop button shown meanwhile, the download count reported
 * afterwards, the guest allowance, refused photo access, older systems, and failures. The helpers
 * read the stored download count, find the overlay by its window tag, search the analytics log for
 * the save event and collect alert titles. Each test taps save without waiting, checks the state
 * during the download, then runs until idle and checks the saved files, counters and alerts. The
 * store, photo library and device settings are changed per test to steer each path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DetailScreenFixture.h"
#include "PlainPicture.h"
#include "core/GuestAllowance.h"
#include "core/ui/WPButton.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "services/ServiceLog.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Image.h"
#include "ui/Button.h"
#include "ui/PhotoLibrary.h"
#include "ui/PictureBounds.h"
#include "ui/ProgressView.h"
#include "ui/Window.h"

namespace detailtest {
namespace {

// The album the screen saves into; savedFiles on it counts what each test saved.
constexpr const char* kAlbum = AboutWallPaperViewController::kAlbum;
constexpr const char* kSaveEvent = "DLボタン_かべがみ詳細P";
// Tag of the window spinner that shows while only the report is being resent.
constexpr int kWindowSpinnerTag = 208;

class WallpaperSave : public DetailScreenTest {
protected:
    long long downloads(int wallpaperID) {
        return store->queryRow("SELECT downloads FROM items WHERE id = ?", {wallpaperID})["downloads"].integerValue();
    }
    // The overlay exists only while a save is under way, and it is found by its tag on the window.
    bool overlayShown() const { return static_cast<bool>(app->window()->viewWithTag(kDownloadDimViewTag)); }
    // True if any analytics call logged so far has the save event name; tests reset the log first
    // where that matters.
    static bool saveEventSent() {
        for (const auto& call : kit::ServiceLog::calls("Analytics"))
            if (call.name == kSaveEvent) return true;
        return false;
    }
    static std::vector<std::string> alertTitles() {
        std::vector<std::string> titles;
        for (const auto& alert : kit::AlertView::shownAlerts()) titles.push_back(alert->title());
        return titles;
    }
    // Taps the save button, without waiting for what follows.
    static void tapSave(AboutWallPaperViewController& screen) {
        // A failed ASSERT here returns only from this helper, not from the calling test.
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(wallpaperTopRow(screen)->ok_button())));
    }
};

TEST_F(WallpaperSave, ALoggedInSaveFillsTheBarLandsInTheAlbumAndIsReported) {
    logIn(kAki);
    auto screen = openWallpaper(kNewestWallpaper);
    const long long before = downloads(kNewestWallpaper);
    // A logged-in save must leave the guest allowance unchanged.
    const int allowance = guestAllowance(GuestItem::Wallpaper);
    kit::ServiceLog::reset();
    auto button = wallpaperTopRow(*screen)->ok_button();
    // Checked right after the tap, before the run loop turns: the event is logged, the button is
    // disabled and holds the progress bar, and the overlay with its close button is up.
    tapSave(*screen);
    EXPECT_TRUE(saveEventSent());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(screen->progressBar()->superview(), button);
    EXPECT_TRUE(screen->moreIndicator()->isAnimating());
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(app->window()->viewWithTag(kDownloadCloseButtonTag));

    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(kit::PhotoLibrary::savedFiles(kAlbum).size(), 1u);
    EXPECT_EQ(downloads(kNewestWallpaper), before + 1);
    // The last request sent is the download count report, which follows the saved file.
    EXPECT_EQ(screen->nowSendAPI(), DetailViewController::Request::DownloadCount);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Save is successful!"});
    EXPECT_EQ(alertMessage(), "Wallpaper saved on camera roll.");
    EXPECT_FALSE(overlayShown());
    // Afterwards the bar is removed from the button, and the button is enabled again.
    EXPECT_FALSE(screen->progressBar()->superview());
    EXPECT_EQ(guestAllowance(GuestItem::Wallpaper), allowance);
    EXPECT_TRUE(wallpaperTopRow(*screen)->ok_button()->isEnabled());
}

TEST_F(WallpaperSave, ThePageShowsItsPictureReducedWhileTheSavedFileKeepsEveryPixel) {
    constexpr int kSide = 2048;
    // Only this wallpaper's pictures (its thumbnail and the full one a save downloads) are large, so
    // that the rest of the session stays quick.
    const kit::Dict item = store->queryRow("SELECT image, full_image FROM items WHERE id = ?", {kNewestWallpaper});
    // Replaces both pictures of the item with a plain 2048 by 2048 PNG, so the reduction can be
    // measured.
    for (const char* column : {"image", "full_image"}) {
        ASSERT_FALSE(item[column].stringValue().empty());
        store->execute("UPDATE pictures SET data = ? WHERE name = ?",
                       {service::plainPNG(kSide, kSide), item[column].stringValue()});
    }
    logIn(kAki);
    auto screen = openWallpaper(kNewestWallpaper);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    const auto shown = wallpaperTopRow(*screen)->WallpaperImage_Button()->backgroundImage();
    ASSERT_TRUE(shown);
    // The image on the page is decoded to fewer than a quarter of the side's pixels: under 512 for
    // a side of 2048.
    EXPECT_LT(shown->width(), kSide / 4);
    EXPECT_DOUBLE_EQ(shown->size().width, kSide);  // shown at the whole picture's size in points

    tapSave(*screen);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    const auto saved = kit::PhotoLibrary::savedFiles(kAlbum);
    ASSERT_EQ(saved.size(), 1u);
    const auto picture = kit::imageWithContentsOfFile(saved[0]);
    ASSERT_TRUE(picture);
    // The file saved from the full download keeps all 2048 by 2048 pixels.
    EXPECT_EQ(picture->width(), kSide);
    EXPECT_EQ(picture->height(), kSide);
}

TEST_F(WallpaperSave, AGuestSavesWhileTheAllowanceLastsAndTheCounterStopsAtZero) {
    // A guest with 3 saves left is asked to confirm first; a successful save leaves 2 and adds the
    // remaining count to the button title.
    setGuestAllowance(GuestItem::Wallpaper, 3);
    auto screen = openWallpaper(kSecondWallpaper);  // its picture comes in chunks without a length
    tapSave(*screen);
    EXPECT_EQ(alertTitle(), "Confirmation");
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(kit::PhotoLibrary::savedFiles(kAlbum).size(), 1u);
    EXPECT_EQ(alertTitle(), "Save is successful!");
    EXPECT_EQ(guestAllowance(GuestItem::Wallpaper), 2);
    EXPECT_EQ(wallpaperTopRow(*screen)->ok_button()->currentTitle(), "Save to camera Roll\nRemaining 2 times");

    // Both alerts have to be dismissed before the next tap.
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));  // the confirmation
    kit::ServiceLog::reset();
    // With the allowance at 0, the table is reloaded to rebuild the top row. A save then logs the
    // event but stops at the login alert, with no overlay and no new file.
    setGuestAllowance(GuestItem::Wallpaper, 0);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    screen->detailTable()->reloadData();
    tapSave(*screen);
    EXPECT_TRUE(saveEventSent());
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "To download this wallpaper, you need to login/register.");
    EXPECT_FALSE(overlayShown());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(kit::PhotoLibrary::savedFiles(kAlbum).size(), 1u);

    // Decrementing at zero must not go below it: the text stays 0.
    decrementGuestAllowance(GuestItem::Wallpaper);
    EXPECT_EQ(guestAllowanceText(GuestItem::Wallpaper), "0");
}

TEST_F(WallpaperSave, RefusedPhotoAccessStopsFirstFromSixAndOlderSystemsUseTheCameraRoll) {
    logIn(kAki);
    // With access denied, the save stops before any analytics event or overlay.
    kit::PhotoLibrary::setAuthorizationStatus(kit::PhotoAuthorizationStatus::Denied);
    auto screen = openWallpaper(kNewestWallpaper);
    kit::ServiceLog::reset();
    tapSave(*screen);
    EXPECT_EQ(alertTitle(), "Your access to Photo Album is not permitted.");
    EXPECT_FALSE(saveEventSent());
    EXPECT_FALSE(overlayShown());
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));

    kit::PhotoLibrary::setAuthorizationStatus(kit::PhotoAuthorizationStatus::Authorized);
    // On system 5.1 the save goes to the camera roll instead of the app's album.
    kit::Device::current().systemVersion = "5.1";
    tapSave(*screen);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(kit::PhotoLibrary::savedFiles(kit::kCameraRollAlbum).size(), 1u);
    EXPECT_TRUE(kit::PhotoLibrary::savedFiles(kAlbum).empty());
    EXPECT_EQ(alertTitle(), "Save is successful!");
}

TEST_F(WallpaperSave, StopCancelsTheDownloadAndNothingIsReported) {
    logIn(kAki);
    auto screen = openWallpaper(kSlowWallpaper);
    const long long before = downloads(kSlowWallpaper);
    tapSave(*screen);
    // Waits until some bytes have arrived, so that Stop interrupts a download already running.
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return screen->progressBar()->progress() > 0; }));
    ASSERT_TRUE(kit::driver::tap(kit::driver::byTag(kDownloadCloseButtonTag)));
    EXPECT_EQ(alertMessage(), "stop saving wallpapers.");
    EXPECT_FALSE(overlayShown());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_TRUE(kit::PhotoLibrary::savedFiles(kAlbum).empty());
    // A stopped save reports nothing: there is no file and no count change, and the button is
    // enabled again.
    EXPECT_EQ(downloads(kSlowWallpaper), before);
    EXPECT_TRUE(wallpaperTopRow(*screen)->ok_button()->isEnabled());
}

TEST_F(WallpaperSave, APictureThatDoesNotDownloadDecodeOrSaveGivesTheFailureAlert) {
    logIn(kAki);
    // The message expected from system 6 on; before 6, a missing picture gives the connection-only
    // message.
    const std::string fromSix =
        "Please make sure the Tavelin setting is on by going from 'Setting,' 'Privacy,' and 'Photo' or check the "
        "communication status before trying it";
    const struct {
        const char* name;
        int wallpaper;
        const char* system;
        bool albumBlocked;
        bool unreachable;
        std::string message;
    } cases[] = {
        {"no picture", kBrokenWallpaper, "6.1.4", false, false, fromSix},
        {"no picture before 6", kBrokenWallpaper, "5.1", false, false,
         "Please try again after you check the connection status."},
        {"album not writable", kNewestWallpaper, "6.1.4", true, false, fromSix},
        {"download failed", kNewestWallpaper, "6.1.4", false, true, fromSix},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit::Device::current().systemVersion = c.system;
        // The album path is cleared for each case. In the blocked case a plain file is put where
        // the album directory goes, so the album cannot be written.
        const auto album = kit::Sandbox::current().media() / kAlbum;
        std::filesystem::remove_all(album);
        if (c.albumBlocked) {
            std::filesystem::create_directories(album.parent_path());
            std::ofstream(album) << "in the way";
        }
        auto screen = openWallpaper(c.wallpaper);
        if (c.unreachable) {
            // Replacing the detail with a reply whose picture URL cannot be fetched makes the
            // download itself fail.
            kit::Dict reply{{"status", 1},
                            {"result", kit::Dict{{"id", c.wallpaper}, {"image", "http://127.0.0.1:1/gone.jpg"}}}};
            screen->applyDetail(reply);
        }
        const long long before = downloads(c.wallpaper);
        tapSave(*screen);
        ASSERT_TRUE(kit::driver::runUntilIdle());
        EXPECT_EQ(alertTitle(), "Failed to save the wallpaper.");
        EXPECT_EQ(alertMessage(), c.message);
        EXPECT_FALSE(overlayShown());
        // Every failure leaves the download count unchanged.
        EXPECT_EQ(downloads(c.wallpaper), before);
        ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
        // Removes the blocking file, so later cases and tests start without it.
        std::filesystem::remove_all(album);
    }
}

TEST_F(WallpaperSave, AFailedReportShowsThePanelWhoseReloadResendsOnlyTheReport) {
    logIn(kAki);
    auto screen = openWallpaper(kNewestWallpaper);
    const long long before = downloads(kNewestWallpaper);
    serviceReachable(false);  // the picture still comes: only the report fails
    tapSave(*screen);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(kit::PhotoLibrary::savedFiles(kAlbum).size(), 1u);
    // A failed report shows the error panel, while the picture is still saved once.
    ASSERT_TRUE(app->window()->viewWithTag(kErrorPanelTag));
    EXPECT_FALSE(overlayShown());

    serviceReachable(true);
    // Reload resends only the report. The overlay returns with the window spinner but no stop
    // button, the count rises by one, and no second file is saved.
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Reload")));
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(app->window()->viewWithTag(kWindowSpinnerTag));
    EXPECT_FALSE(app->window()->viewWithTag(kDownloadCloseButtonTag));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(downloads(kNewestWallpaper), before + 1);
    EXPECT_EQ(kit::PhotoLibrary::savedFiles(kAlbum).size(), 1u);
    EXPECT_EQ(alertTitle(), "Save is successful!");
    EXPECT_FALSE(overlayShown());
}

}  // namespace
}  // namespace detailtest
