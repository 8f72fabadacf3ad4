// The tab roots drawn from the local service: nothing lands outside the screen, and the tab bar is
// drawn over everything but the raised centre button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

double luminance(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

bool shows(const kit::View& view) {
    for (const kit::View* v = &view; v; v = v->superview().get())
        if (v->isHidden() || v->alpha() <= 0) return false;
    return true;
}

// The texts of the shown labels under `root` that cannot be read on the screen: no pixel of their
// frame stands apart from their text's colour.
std::vector<std::string> unreadableTexts(const kit::View& root) {
    const auto screen = kit::drawScreen(1);
    std::vector<std::string> unreadable;
    std::function<void(const kit::View&)> visit = [&](const kit::View& view) {
        for (const auto& subview : view.subviews()) visit(*subview);
        const auto* label = dynamic_cast<const kit::Label*>(&view);
        if (!label || label->text().empty() || !shows(*label)) return;
        const kit::Color& colour = label->textColor();
        const double text = luminance(colour.red, colour.green, colour.blue);
        const kit::Rect at = label->convertRectToWindow(label->bounds());
        bool apart = false;
        for (int y = std::max(0, static_cast<int>(at.y())); y < std::min<int>(screen->height(), at.maxY()) && !apart; ++y)
            for (int x = std::max(0, static_cast<int>(at.x())); x < std::min<int>(screen->width(), at.maxX()); ++x) {
                const auto p = support::pixel(*screen, x, y);
                if (std::abs(luminance(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0) - text) > 0.35) {
                    apart = true;
                    break;
                }
            }
        if (!apart && at.maxY() > 0 && at.y() < screen->height()) unreadable.push_back(label->text());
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
