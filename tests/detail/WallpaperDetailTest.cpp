/*
 * Checks what the wallpaper detail screen and its preview show. The fixture opens a wallpaper,
 * optionally with a list of neighbouring ids, a position and a page. The tests then read the
 * navigation title, the table sections and row heights, the top row's buttons and notices, and the
 * wallpaper model after a detail reply is applied by hand. The preview is reached through the top
 * row's image button, which presents it inside a navigation controller. The tests check which
 * image views the preview picks for each device model and picture height, the segment that
 * switches between lock, home and no mock-up, bar hiding on tap, download progress, and how
 * closing the preview affects the view count that the screen fetches.
 */
#include <gtest/gtest.h>

#include "DetailScreenFixture.h"
#include "core/ui/PagingButton.h"
#include "core/ui/WPButton.h"
#include "detail/AboutWallPaperPreViewViewController.h"
#include "detail/IconCommentListViewController.h"
#include "detail/WallPaperTopCell.h"
#include "detail/customScrollView.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/RunLoop.h"
#include "ui/ActivityIndicatorView.h"
#include "foundation/Device.h"
#include "support/PixelRange.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Image.h"
#include "ui/ProgressView.h"
#include "ui/ScreenDrawing.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"

namespace detailtest {
namespace {

class WallpaperDetail : public DetailScreenTest {
protected:
    static std::shared_ptr<WallPaperTopCell> topRow(AboutWallPaperViewController& screen) {
        return wallpaperTopRow(screen);
    }
    // Opens the preview of the shown wallpaper and runs until its picture has arrived.
    std::shared_ptr<AboutWallPaperPreViewViewController> openPreview(AboutWallPaperViewController& screen) {
        // EXPECT is used rather than ASSERT because a fatal gtest assertion can only return from a
        // void function; if the tap fails, the casts below yield null instead.
        EXPECT_TRUE(tapAndSettle(topRow(screen)->WallpaperImage_Button()));
        // The preview is presented wrapped in a navigation controller, so it is that controller's
        // top; anything else gives null, and callers assert on that.
        auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(screen.presentedViewController());
        return navigation ? std::dynamic_pointer_cast<AboutWallPaperPreViewViewController>(navigation->topViewController())
                          : nullptr;
    }
};

TEST_F(WallpaperDetail, ShowsTheWallpaperWithItsTitleRowsAndTallTopRow) {
    logIn(kAki);
    kit::Array ids;
    // Sixty ids with the opened wallpaper at index 4; ids from 1000 upward fill the other 59
    // places.
    for (int i = 0; i < 60; ++i) ids.push_back(std::to_string(i == 4 ? kNewestWallpaper : 1000 + i));
    // The position 4 and page 1 passed here are what the title's counter, 65 of 120, is checked
    // against below.
    auto screen = openWallpaper(kNewestWallpaper, ids, 4, 1);
    ASSERT_TRUE(screen->isDataSet());
    auto title = std::dynamic_pointer_cast<kit::Label>(screen->navigationItem().titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Wallpaper Details\n(65/120)");
    EXPECT_EQ(screen->table_items(),
              (std::vector<std::string>{"", "Explanation", "", "Related icon", "Comment", "Tags and categories"}));
    auto& table = *screen->detailTable();
    // The top row is 255 high and the related icon row 95, for a wallpaper whose picture height is
    // 1136.
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 255);
    EXPECT_EQ(table.rectForRowAtIndexPath({3, 0}).height(), 95);
    EXPECT_EQ(table.numberOfRowsInSection(4), 7);  // 6 comments: "Browse all comments", five, the button
    // Opening an icon page gives a reference for the paging buttons: on the wallpaper page they
    // sit 25 points lower.
    auto icon = open(kThirdIcon, {"1", "2"});
    EXPECT_EQ(screen->PagingButtons()[0]->center().y, icon->PagingButtons()[0]->center().y + 25);
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());

    const auto& wallpaper = *screen->wallpaper();
    EXPECT_EQ(wallpaper.height(), 1136);
    EXPECT_EQ(wallpaper.is_match(), 1);
    // The thumbnail and the full picture have distinct URLs, and only the full one ends in
    // _full.jpg.
    EXPECT_NE(wallpaper.thumbnail(), wallpaper.wp_url());
    EXPECT_TRUE(wallpaper.wp_url().value_or("").ends_with("_full.jpg"));
    EXPECT_EQ(wallpaper.related_icons()->size(), 4u);  // of five, one is private
    auto top = topRow(*screen);
    ASSERT_TRUE(top);
    EXPECT_FALSE(top->is_match_badge()->isHidden());
    // This is the image button's frame for a 1136-high picture; the next test expects 36, 10, 90,
    // 135 for a 960-high one.
    EXPECT_EQ(top->WallpaperImage_Button()->frame(), kit::Rect(56, 30, 70, 125));
    EXPECT_EQ(top->ok_button()->currentTitle(), "Save to camera Roll");
    EXPECT_TRUE(top->ok_button()->isEnabled());
    EXPECT_TRUE(top->share_button()->isEnabled());
}

TEST_F(WallpaperDetail, TheReplyFillsTheWallpaperAndMissingTextsAreEmpty) {
    auto screen = openWallpaper(kSecondWallpaper);
    // This passes unless the wallpaper is a match and its badge is hidden, so a match must show
    // the badge; a non-match is not checked.
    EXPECT_FALSE(topRow(*screen)->is_match_badge()->isHidden() && screen->wallpaper()->is_match() == 1);
    EXPECT_EQ(topRow(*screen)->WallpaperImage_Button()->frame(), kit::Rect(36, 10, 90, 135));  // 960: as laid out
    // Applies a hand-built reply: null description and color must become empty strings,
    // wp_category_id and img_height fill the category id and height, and having no related icons
    // drops a table section.
    screen->applyDetail(kit::Dict{
        {"status", 1},
        {"result", kit::Dict{{"id", 77}, {"name", "Pale"}, {"image", "http://x/full.jpg"}, {"thumbnail", "http://x/s.jpg"},
                             {"description", kit::Value()}, {"color", kit::Value()}, {"wp_category_id", 7},
                             {"color_id", 2}, {"is_match", 0}, {"img_height", 960}, {"is_open", 1}, {"status", 1}}}});
    const auto& wallpaper = *screen->wallpaper();
    EXPECT_EQ(wallpaper.wp_id(), 77);
    EXPECT_EQ(wallpaper.wp_url(), "http://x/full.jpg");
    EXPECT_EQ(wallpaper.thumbnail(), "http://x/s.jpg");
    EXPECT_EQ(wallpaper.wp_description(), "");
    EXPECT_EQ(wallpaper.category_name(), "");
    EXPECT_EQ(wallpaper.color_name(), "");
    EXPECT_EQ(wallpaper.category_id(), 7);
    EXPECT_EQ(wallpaper.height(), 960);
    EXPECT_EQ(wallpaper.open_status(), 1);
    EXPECT_EQ(screen->table_items().size(), 5u);  // no related icons
}

TEST_F(WallpaperDetail, PrivateAndExaminedWallpapersSayWhyButKeepSharing) {
    logIn(kAki);
    // Each case opens a wallpaper that is not open to the public, and the top row must show the
    // matching notice text.
    const struct {
        int wallpaper;
        const char* text;
    } cases[] = {{privateWallpaper(), "This is a Private wallpaper."},
                 {kExaminedWallpaper, "This wallpaper is under examination."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto screen = openWallpaper(c.wallpaper);
        auto top = topRow(*screen);
        ASSERT_TRUE(top);
        // The notice covers the picture, but the share, report and likers buttons stay enabled.
        EXPECT_FALSE(top->not_open_view()->isHidden());
        EXPECT_EQ(top->not_open_label()->text(), c.text);
        EXPECT_TRUE(top->share_button()->isEnabled());
        EXPECT_TRUE(top->report_button()->isEnabled());
        EXPECT_TRUE(top->like_count_button()->isEnabled());
        ASSERT_TRUE(tapAndSettle(top->share_button()));  // through the notice, as a finger
        ASSERT_TRUE(kit::driver::pressAlertButton("Cancel"));
        // The comment button instead answers with the notice's own text in an alert, which Yes
        // dismisses before the next case.
        ASSERT_TRUE(tapAndSettle(top->comment_button()));
        EXPECT_EQ(alertMessage(), c.text);
        ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    }
}

TEST_F(WallpaperDetail, ARelatedIconOpensTheIconPagePagingOverTheRelatedIcons) {
    auto screen = openWallpaper(kNewestWallpaper);
    kit::Button third;
    third.setTag(2);
    // Tag 2 picks the third related icon, so the icon page must show that id and title it 3 of 4.
    screen->ToSetPage(third);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    auto icon = frontAs<AboutIconVIewController>();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->iconID(), static_cast<int>((*screen->wallpaper()->related_icon_ids())[2].intValue()));
    EXPECT_EQ(std::dynamic_pointer_cast<kit::Label>(icon->navigationItem().titleView())->text(),
              "Details of the icon\n(3/4)");
}

// Closing the preview must not refetch, so the view count is unchanged. The next return to the
// screen, from the comment list, fetches again and counts one view.
TEST_F(WallpaperDetail, ClosingThePreviewSkipsExactlyOneFetch) {
    logIn(kAki);
    auto screen = openWallpaper(kNewestWallpaper);
    const long long before = views(kNewestWallpaper);
    auto preview = openPreview(*screen);
    ASSERT_TRUE(preview);
    EXPECT_FALSE(screen->navigationController()->isNavigationBarHidden());
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Close")));
    // One second of waiting gives any fetch started by the close time to land before the count is
    // read.
    ASSERT_TRUE(kit::driver::wait(1));
    EXPECT_EQ(views(kNewestWallpaper), before);
    // The flag that skips the fetch is used up once, so it reads false after the close.
    EXPECT_FALSE(screen->backFromPreview());
    EXPECT_EQ(kit::Application::shared().statusBarStyle(), kit::StatusBarStyle::Default);

    ASSERT_TRUE(tapAndSettle(topRow(*screen)->comment_button()));
    ASSERT_TRUE(frontAs<IconCommentListViewController>());
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(views(kNewestWallpaper), before + 1);
}

// A reload whose answer comes while the preview covers the screen is asked again when the preview
// closes: the busy overlay goes with the new answer.
TEST_F(WallpaperDetail, AReloadAnsweredWhileThePreviewShowsIsAskedAgainWhenItCloses) {
    logIn(kAki);
    auto screen = openWallpaper(kNewestWallpaper);
    const long long before = views(kNewestWallpaper);
    // Detail replies are held back by 3, so with the 4-second wait below the answer lands while
    // the preview is up.
    holdBack("/wp/detail", 3);
    screen->getDataFromServer(kNewestWallpaper);
    // The button's action is fired directly rather than tapped, so the preview opens while the
    // held fetch is still pending.
    topRow(*screen)->WallpaperImage_Button()->sendActionsForControlEvents(kit::ControlEventTouchUpInside);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_TRUE(screen->presentedViewController());
    ASSERT_TRUE(kit::driver::wait(4));  // answered while the preview shows
    // The held fetch is counted once; closing asks again, so the count reaches two, and the busy
    // overlay is hidden once that answer has arrived.
    EXPECT_EQ(views(kNewestWallpaper), before + 1);
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Close")));
    ASSERT_TRUE(kit::driver::wait(4));
    EXPECT_EQ(views(kNewestWallpaper), before + 2);
    EXPECT_TRUE(screen->isDataSet());
    EXPECT_TRUE(screen->activityView()->isHidden());
}

TEST_F(WallpaperDetail, ThePreviewPicksItsViewsSwitchesMockUpsAndHidesTheBars) {
    const struct {
        const char* model;
        int height;
        bool tallPicture;
        int device_mode;
    } cases[] = {
        {"iPhone4,1", 960, false, 0},
        {"iPhone4,1", 1136, true, 0},
        {"iPhone5,2", 960, true, 1},
        {"", 960, true, 1},
    };
    // For each device model and picture height, a fresh preview is built and its view is loaded.
    // The first model uses device mode 0 and keeps the short image view only for a 960-high
    // picture. The second model and an empty model use mode 1 and always pick the tall view and
    // the tall home overlay.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.height));
        kit::Device::current().machine = c.model;
        auto preview = AboutWallPaperPreViewViewController::create();
        preview->setImageURL("http://127.0.0.1:1/none.jpg");
        preview->setImageHeight(c.height);
        auto navigation = kit::NavigationController::create(preview);
        // Calling view() loads the view, and the views are chosen at that point.
        preview->view();
        EXPECT_EQ(preview->device_mode(), c.device_mode);
        EXPECT_EQ(preview->wallpaperView() == preview->PreviewImage_iphone5(), c.tallPicture);
        // Exactly one of the two image views is visible.
        EXPECT_NE(preview->previewImage()->isHidden(), preview->PreviewImage_iphone5()->isHidden());
        EXPECT_EQ(preview->homeOverlay() == preview->IconPreviewImage_iphone5(), c.device_mode == 1);
    }

    kit::Device::current().machine = "iPhone5,2";
    auto screen = openWallpaper(kSecondWallpaper);  // its picture comes in chunks without a length
    auto preview = openPreview(*screen);
    ASSERT_TRUE(preview);
    // A picture sent in chunks without a length still ends with an image set and the progress bar
    // hidden.
    EXPECT_TRUE(preview->wallpaperView()->image());
    EXPECT_TRUE(preview->progressBar()->isHidden());
    EXPECT_EQ(preview->SegButton()->titleForSegmentAtIndex(2), "Undisplayed");
    // Going to Home and back to Under Lock must hide the home overlay and show the lock one;
    // segment 2 then hides the lock overlay as well.
    ASSERT_TRUE(kit::driver::selectSegment(kit::driver::Element(preview->SegButton()), 1));  // Home
    ASSERT_TRUE(kit::driver::selectSegment(kit::driver::Element(preview->SegButton()), 0));  // Under Lock
    EXPECT_TRUE(preview->homeOverlay()->isHidden());
    EXPECT_FALSE(preview->lockOverlay()->isHidden());
    ASSERT_TRUE(kit::driver::selectSegment(kit::driver::Element(preview->SegButton()), 2));
    EXPECT_TRUE(preview->lockOverlay()->isHidden());

    // Each tap on the scroll view toggles both bars: the first tap hides the status and navigation
    // bars, and the second brings them back.
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(preview->scrollView())));
    EXPECT_TRUE(kit::Application::shared().isStatusBarHidden());
    EXPECT_TRUE(preview->navigationController()->isNavigationBarHidden());
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(preview->scrollView())));
    EXPECT_FALSE(kit::Application::shared().isStatusBarHidden());
    EXPECT_FALSE(preview->navigationController()->isNavigationBarHidden());
}

// The chosen mock-up shows on the screen: the lock screen and the home screen each change the
// picture, and differently.
TEST_F(WallpaperDetail, ThePreviewsChosenMockUpIsDrawn) {
    kit::Device::current().machine = "iPhone5,2";
    auto screen = openWallpaper(kSecondWallpaper);
    auto preview = openPreview(*screen);
    ASSERT_TRUE(preview);
    // One packed colour per segment, each read at the same screen point after the segment is
    // selected.
    std::uint32_t shown[3];
    for (const int segment : {0, 1, 2}) {
        ASSERT_TRUE(kit::driver::selectSegment(kit::driver::Element(preview->SegButton()), segment));
        const auto drawn = kit::drawScreen(1);
        const auto p = support::pixel(*drawn, 160, 300);
        // Packs red, green and blue into one 24-bit number so that colours compare as values; for
        // example, 1, 2, 3 gives 0x010203.
        shown[segment] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    // All three pairs must differ: each mock-up changes the picture, and the two mock-ups change
    // it differently.
    EXPECT_NE(shown[0], shown[2]);
    EXPECT_NE(shown[1], shown[2]);
    EXPECT_NE(shown[0], shown[1]);
}

TEST_F(WallpaperDetail, PreviewProgressIsReceivedOverAnnouncedAndAFailureStopsTheSpinner) {
    // A preview whose picture cannot be fetched must, once idle, have stopped its spinner, kept
    // the progress bar hidden and shown no image.
    auto failing = AboutWallPaperPreViewViewController::create();
    failing->setImageURL("http://127.0.0.1:1/none.jpg");
    auto holder = kit::NavigationController::create(failing);
    failing->view();
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_FALSE(failing->loadIndicator()->isAnimating());
    EXPECT_TRUE(failing->progressBar()->isHidden());
    EXPECT_FALSE(failing->wallpaperView()->image());

    // For the slow wallpaper, progress is the bytes received over the announced length; it must be
    // above 0 but below 0.5 while the spinner still runs.
    auto screen = openWallpaper(kSlowWallpaper);
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(topRow(*screen)->WallpaperImage_Button())));
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(screen->presentedViewController());
    ASSERT_TRUE(navigation);
    auto preview = std::dynamic_pointer_cast<AboutWallPaperPreViewViewController>(navigation->topViewController());
    // Runs the main loop until the first progress is reported, and fails if it never is.
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return preview->progressBar()->progress() > 0; }));
    EXPECT_LT(preview->progressBar()->progress(), 0.5);
    EXPECT_TRUE(preview->loadIndicator()->isAnimating());
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Close")));  // the download goes on, unseen
    EXPECT_FALSE(screen->presentedViewController());
}

}  // namespace
}  // namespace detailtest
