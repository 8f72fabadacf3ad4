#pragma once
// The device's main screen: its bounds from kit::Device's screen size, the application frame
// (the bounds less the 20-point status bar while the status bar shows) and the scale (2).
#include "foundation/Geometry.h"

namespace kit {

class Screen {
public:
    static Screen& main();

    Rect bounds() const;
    Rect applicationFrame() const;
    double scale() const { return 2; }

private:
    Screen() = default;
};

inline constexpr double kStatusBarHeight = 20;

}  // namespace kit
