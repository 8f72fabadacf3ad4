// The capture viewer presented over a screen of the launched application, its picture from the
// local service's picture host.
#include <gtest/gtest.h>

#include <algorithm>

#include "AppScreenFixture.h"
#include "Pictures.h"
#include "community/HomeImageViewController.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/UVBaseViewController.h"
#include "detail/customScrollView.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/RunLoop.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/ProgressView.h"

namespace {

// Serves generated pictures from the local service and presents the capture viewer over a screen
// of the launched application.
class HomeImageViewer : public servicetest::AppScreenTest {
protected:
    // Adds a 32 by 60 generated picture under the name, sets how the host delivers it, and returns
    // its full URL: the base URL, then the picture path, then the name.
    std::string picture(const std::string& name, service::PictureDelivery delivery) {
        service::addGeneratedPicture(*store, name, 32, 60, 0x3366ccff);
        service::setPictureDelivery(*store, name, delivery);
        return server->baseURL() + std::string(service::kPicturePath) + name;
    }
    // Shown as the pages show it: over a screen of the Top tab, in its own navigation controller.
    std::shared_ptr<HomeImageViewController> present(const std::string& url, int height) {
        show(UVBaseViewController::create());
        auto viewer = HomeImageViewController::create();
        viewer->setImageURL(url);
        viewer->setImageHeight(height);
        // Presented animated inside its own navigation controller, so the viewer's
        // navigationController() is this new one.
        front()->presentViewController(kit::NavigationController::create(viewer), true);
        return viewer;
    }
    bool pictureShown(const HomeImageViewController& viewer) const { return viewer.pictureView()->image() != nullptr; }
};

TEST_F(HomeImageViewer, ACaptureAboveNineHundredSixtyPixelsUsesTheTallView) {
    const std::string url = picture("capture.jpg", service::PictureDelivery::WithLength);
    const struct {
        int height;
        bool tall;
    } cases[] = {{960, false}, {961, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        auto viewer = present(url, c.height);
        ASSERT_TRUE(kit::driver::runUntilIdle());
        EXPECT_EQ(viewer->title(), "Expanding Capture");
        const auto& shown = c.tall ? viewer->previewImage_iphone5() : viewer->previewImage();
        const auto& other = c.tall ? viewer->previewImage() : viewer->previewImage_iphone5();
        EXPECT_FALSE(shown->isHidden());
        EXPECT_TRUE(other->isHidden());
        EXPECT_TRUE(shown->image());
        EXPECT_FALSE(other->image());
        EXPECT_TRUE(viewer->progressBar()->isHidden());
        // Closing before the next case means each case presents on a clean screen.
        ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Close")));
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }
}

// A slow download shows progress between 0 and 1 before the picture appears; a chunked one, sent
// without a length, never moves the visible bar above 0.
TEST_F(HomeImageViewer, ProgressIsReceivedOverAnnouncedAndStaysEmptyWithoutALength) {
    auto slow = present(picture("slow.jpg", service::PictureDelivery::Slow), 1136);
    // Waits only for the first progress, so the partial state can be checked before the picture
    // arrives.
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return slow->progressBar()->progress() > 0; }));
    EXPECT_LT(slow->progressBar()->progress(), 1);
    EXPECT_FALSE(pictureShown(*slow));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_TRUE(pictureShown(*slow));
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Close")));

    auto unannounced = present(picture("chunked.jpg", service::PictureDelivery::Chunked), 1136);
    double most = 0;
    // Samples the bar on each loop pass, and only while it is visible, until the picture shows.
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] {
        if (!unannounced->progressBar()->isHidden()) most = std::max(most, unannounced->progressBar()->progress());
        return pictureShown(*unannounced);
    }));
    EXPECT_EQ(most, 0);
}

TEST_F(HomeImageViewer, ATapTogglesBothBarsAndClosingRestoresThemWhileTheDownloadGoesOn) {
    auto viewer = present(picture("slow.jpg", service::PictureDelivery::Slow), 400);
    auto navigation = viewer->navigationController();
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return viewer->progressBar()->progress() > 0; }));
    // While the viewer is up, the status bar and navigation bar use the black styles.
    EXPECT_EQ(kit::Application::shared().statusBarStyle(), kit::StatusBarStyle::BlackTranslucent);
    EXPECT_EQ(navigation->navigationBar()->barStyle(), kit::BarStyle::Black);

    const kit::driver::Element picture(viewer->scrollView());
    ASSERT_TRUE(kit::driver::tap(picture));
    EXPECT_TRUE(kit::Application::shared().isStatusBarHidden());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // With the bars hidden, there is no Close button to tap.
    EXPECT_FALSE(kit::driver::tap(kit::driver::byText("Close")));
    ASSERT_TRUE(kit::driver::tap(picture));
    EXPECT_FALSE(kit::Application::shared().isStatusBarHidden());
    EXPECT_FALSE(navigation->isNavigationBarHidden());

    // Hidden by the test so the next steps can show that closing the viewer brings the tab bar's
    // center button back.
    app->tabBarController()->centerButton()->setHidden(true);
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Close")));
    EXPECT_FALSE(front()->presentedViewController());
    EXPECT_EQ(kit::Application::shared().statusBarStyle(), kit::StatusBarStyle::Default);
    EXPECT_EQ(navigation->navigationBar()->barStyle(), kit::BarStyle::Default);
    EXPECT_FALSE(navigation->navigationBar()->isTranslucent());
    EXPECT_FALSE(app->tabBarController()->centerButton()->isHidden());

    // Closing does not stop the slow download: the picture is still missing here and appears once
    // the loop goes idle.
    EXPECT_FALSE(pictureShown(*viewer));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_TRUE(pictureShown(*viewer));
}

}  // namespace
