/*
 * A single Screen, made on first use; its application frame drops the top status-bar strip while
 * the bar shows.
 */
#include "ui/Screen.h"

#include "foundation/Device.h"
#include "ui/Application.h"

namespace kit {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

Rect Screen::bounds() const { return Rect(Point{}, Device::current().screenSize); }

Rect Screen::applicationFrame() const {
    const Rect all = bounds();
    if (Application::shared().isStatusBarHidden()) return all;
    // For example, 320 × 568 bounds with the bar showing give Rect(0, 20, 320, 548).
    return Rect(0, kStatusBarHeight, all.width(), all.height() - kStatusBarHeight);
}

}  // namespace kit
