// The tab roots drawn from the local service: nothing lands outside the screen, and the tab bar is
// drawn over everything but the raised centre button.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "AppScreenFixture.h"
#include "SampleUsers.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Waiting.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ScreenDrawing.h"
#include "ui/TabBar.h"
#include "ui/ViewDrawing.h"
#include "ui/Window.h"

namespace communitytest {
namespace {

namespace driver = kit::driver;

const std::uint8_t* pixel(const kit::Image& picture, int x, int y) {
    return &picture.rgba()[(static_cast<std::size_t>(y) * picture.width() + x) * 4];
}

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
            if (!inside && pixel(*picture, x, y)[3] != 0) ++drawn;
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
            if (std::memcmp(pixel(*alone, x, y), pixel(*screen, sx, sy), 4) != 0) ++covered;
        }
    return covered;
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
