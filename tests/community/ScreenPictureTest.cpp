// The tab roots drawn from the local service: nothing lands outside the screen, and the tab bar is
// drawn over everything but the raised centre button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppScreenFixture.h"
#include "SampleUsers.h"
#include "account/SettingViewController.h"
#include "community/MyPageTopViewController.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Waiting.h"
#include "support/PixelRange.h"
#include "support/TextContrast.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ScreenDrawing.h"
#include "ui/TabBar.h"
#include "ui/ViewDrawing.h"
#include "ui/Window.h"

namespace communitytest {
namespace {

namespace driver = kit::driver;

// The window drawn at scale 1 with a margin around it: the pixels drawn in the margin.
int drawnOutside(const kit::Window& window) {
    constexpr int kMargin = 16;
    const kit::Size size = window.bounds().size;
    const auto picture =
        kit::drawView(window, kit::Rect(-kMargin, -kMargin, size.width + 2 * kMargin, size.height + 2 * kMargin), 1);
    int drawn = 0;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            const bool inside = x >= kMargin && x < kMargin + size.width && y >= kMargin && y < kMargin + size.height;
            if (!inside && support::pixel(*picture, x, y)[3] != 0) ++drawn;
        }
    return drawn;
}

// The pixels of the screen where the tab bar lies that differ from the bar drawn alone, leaving
// out the centre button's frame.
int coveredOfTheTabBar(const kit::TabBar& bar, const kit::Rect& centre) {
    const auto screen = kit::drawScreen(1);
    const auto alone = kit::drawView(bar, 1);
    const kit::Rect at = bar.convertRectToWindow(bar.bounds());
    int covered = 0;
    for (int y = 0; y < alone->height(); ++y)
        for (int x = 0; x < alone->width(); ++x) {
            const int sx = static_cast<int>(at.x()) + x;
            const int sy = static_cast<int>(at.y()) + y;
            if (centre.contains({sx + 0.5, sy + 0.5})) continue;
            if (support::pixel(*alone, x, y) != support::pixel(*screen, sx, sy)) ++covered;
        }
    return covered;
}

bool shows(const kit::View& view) {
    for (const kit::View* v = &view; v; v = v->superview().get())
        if (!v->isShown()) return false;
    return true;
}

// The shown labels under `root` that do not read on what is drawn under them
// (support/TextContrast.h), each with why.
std::vector<std::string> unreadableTexts(const kit::View& root) {
    constexpr double kScale = 2;
    const auto screen = kit::drawScreen(kScale);
    std::vector<std::string> unreadable;
    std::function<void(const kit::View&)> visit = [&](const kit::View& view) {
        for (const auto& subview : view.subviews()) visit(*subview);
        const auto* label = dynamic_cast<const kit::Label*>(&view);
        if (!label || label->text().empty() || !shows(*label)) return;
        const kit::Rect at = label->convertRectToWindow(label->bounds());
        const kit::Rect pixels(at.x() * kScale, at.y() * kScale, at.width() * kScale, at.height() * kScale);
        if (const auto why = support::whyUnreadable(*screen, pixels, label->textColor()); !why.empty())
            unreadable.push_back(label->text() + ": " + why);
    };
    visit(root);
    return unreadable;
}

class ScreenPicture : public servicetest::AppScreenTest {};

TEST_F(ScreenPicture, EveryTabRootIsDrawnInsideTheScreenUnderTheTabBar) {
    logIn(kDemo);
    launch({"FirstTopRead", "FirstPostIconPageRead"});
    const auto tabs = app->tabBarController();
    const auto centre = tabs->centerButton();
    ASSERT_TRUE(centre);
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        tabs->setSelectedIndex(tab);
        ASSERT_TRUE(driver::runUntilIdle());
        EXPECT_EQ(drawnOutside(*app->window()), 0);
        EXPECT_EQ(coveredOfTheTabBar(*tabs->tabBar(), centre->convertRectToWindow(centre->bounds())), 0);
    }
}

}  // namespace
}  // namespace communitytest

namespace communitytest {
namespace {

TEST_F(ScreenPicture, FirstVisitGuidesShowTheirTextOnTheirShade) {
    logIn(kDemo);
    launch({"FirstTopRead", "FirstPostIconPageRead"});
    auto settings = SettingViewController::create();
    show(settings);
    ASSERT_TRUE(shows(*settings->Navigation_View()));
    EXPECT_EQ(unreadableTexts(*settings->Navigation_View()), std::vector<std::string>{});

    auto ownPage = MyPageTopViewController::create();
    show(ownPage);
    ASSERT_TRUE(shows(*ownPage->navigationView()));
    EXPECT_EQ(unreadableTexts(*ownPage->navigationView()), std::vector<std::string>{});
}

}  // namespace
}  // namespace communitytest
