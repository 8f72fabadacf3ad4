// Where the tab roots and the first-launch guide put what a person sees: inside the screen and above
// the tab bar while it shows, and no named picture shown at 0 x 0.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AppScreenFixture.h"
#include "SampleUsers.h"
#include "core/ui/UVNavigationController.h"
#include "driver/ClassName.h"
#include "driver/FrontScreen.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "home/FirstNavigationView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/TabBar.h"
#include "ui/Window.h"

namespace communitytest {
namespace {

namespace driver = kit::driver;

constexpr double kTolerance = 0.5;  // a centred view may sit on a half point

kit::Rect windowRect(const kit::View& view) { return view.convertRectToWindow(view.bounds()); }

// The part of `rect` inside `clip`, or nothing.
std::optional<kit::Rect> cut(const kit::Rect& rect, const kit::Rect& clip) {
    const double x1 = std::max(rect.minX(), clip.minX()), x2 = std::min(rect.maxX(), clip.maxX());
    const double y1 = std::max(rect.minY(), clip.minY()), y2 = std::min(rect.maxY(), clip.maxY());
    if (x2 < x1 || y2 < y1) return std::nullopt;
    return kit::Rect(x1, y1, x2 - x1, y2 - y1);
}

// Where the view shows in the window: its frame cut by every ancestor that clips, but not by the
// window itself, so a view running off the screen shows as such.
std::optional<kit::Rect> shownRect(const kit::View& view) {
    std::optional<kit::Rect> rect = windowRect(view);
    for (auto v = view.superview(); v && rect && !std::dynamic_pointer_cast<kit::Window>(v); v = v->superview())
        if (v->clipsToBounds() || std::dynamic_pointer_cast<kit::ScrollView>(v)) rect = cut(*rect, windowRect(*v));
    return rect;
}

bool within(const kit::Rect& inner, const kit::Rect& outer) {
    return inner.minX() >= outer.minX() - kTolerance && inner.maxX() <= outer.maxX() + kTolerance &&
           inner.minY() >= outer.minY() - kTolerance && inner.maxY() <= outer.maxY() + kTolerance;
}

std::string describe(const kit::View& view, const kit::Rect& rect) {
    std::ostringstream out;
    out << driver::className(view) << " (" << rect.x() << "," << rect.y() << " " << rect.width() << "x"
        << rect.height() << ")";
    return out.str();
}

// The views on screen under `root` (itself included), depth first.
std::vector<std::shared_ptr<kit::View>> shownUnder(const kit::View& root) {
    std::vector<std::shared_ptr<kit::View>> views;
    auto walk = [&](auto&& self, const std::vector<driver::FrontScreen::Node>& nodes) -> void {
        for (const auto& node : nodes) {
            if (node.view.get() == &root || node.view->isDescendantOf(&root)) views.push_back(node.view);
            self(self, node.children);
        }
    };
    walk(walk, driver::FrontScreen::current().tree());
    return views;
}

// The views under `root` that show outside `area`.
std::vector<std::string> outside(const kit::View& root, const kit::Rect& area) {
    std::vector<std::string> found;
    for (const auto& view : shownUnder(root))
        if (auto rect = shownRect(*view); rect && !within(*rect, area)) found.push_back(describe(*view, *rect));
    return found;
}

// The named pictures under `root` that show at 0 x 0 (a view sized to a picture the bundle lacks).
std::vector<std::string> emptyPictures(const kit::View& root) {
    std::vector<std::string> found;
    for (const auto& view : shownUnder(root)) {
        std::shared_ptr<const kit::Image> image;
        if (auto imageView = std::dynamic_pointer_cast<kit::ImageView>(view)) image = imageView->currentImage();
        if (auto button = std::dynamic_pointer_cast<kit::Button>(view))
            image = button->currentBackgroundImage() ? button->currentBackgroundImage() : button->currentImage();
        const kit::Size size = view->frame().size;
        if (image && !image->name().empty() && (size.width <= 0 || size.height <= 0))
            found.push_back(image->name());
    }
    return found;
}

class ScreenLayout : public servicetest::AppScreenTest {
protected:
    kit::Rect screen() const { return app->window()->bounds(); }
    // The screen above the tab bar.
    kit::Rect aboveTabBar() const {
        const kit::Rect bar = windowRect(*app->tabBarController()->tabBar());
        return kit::Rect(0, 0, screen().width(), bar.minY());
    }
};

TEST_F(ScreenLayout, EveryTabRootLiesBetweenTheBarsAndShowsItsPictures) {
    logIn(kDemo);
    launch({"FirstTopRead", "FirstPostIconPageRead"});
    const auto tabs = app->tabBarController();
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        tabs->setSelectedIndex(tab);
        ASSERT_TRUE(driver::runUntilIdle());
        const auto root = driver::FrontScreen::current().controller();
        ASSERT_TRUE(root);
        ASSERT_TRUE(tabs->tabBar()->superview());
        EXPECT_EQ(outside(*root->view(), aboveTabBar()), std::vector<std::string>{});
        EXPECT_EQ(emptyPictures(*root->view()), std::vector<std::string>{});
    }
    const auto centre = tabs->centerButton();
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->frame().size, centre->backgroundImage(kit::ControlStateNormal)->size());
    EXPECT_FALSE(centre->backgroundImage(kit::ControlStateNormal)->isStandIn());
    EXPECT_TRUE(within(windowRect(*centre), screen()));
}

TEST_F(ScreenLayout, EveryPageOfTheGuideLiesInsideTheScreenAndShowsItsPictures) {
    launch();
    auto guide = FirstNavigationView::create(app->window()->bounds());
    app->window()->addSubview(guide);
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(outside(*guide, screen()), std::vector<std::string>{});
        EXPECT_EQ(emptyPictures(*guide), std::vector<std::string>{});
        if (page < 5) {
            ASSERT_TRUE(driver::tap(driver::Element(guide->viewWithTag(2))));
            ASSERT_TRUE(driver::runUntilIdle());
        }
    }
}

}  // namespace
}  // namespace communitytest
