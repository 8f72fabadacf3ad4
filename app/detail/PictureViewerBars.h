#pragma once
// What the full-size picture viewers share (the wallpaper preview, the capture viewer): a root
// view whose touches, also those its scroll view passes on, reach the viewer; dark translucent bars
// while the viewer shows and the default ones when it goes; and a tap that hides or shows the
// status bar and the navigation bar together.
#include <functional>
#include <memory>

#include "foundation/Geometry.h"

namespace kit {
class View;
class ViewController;
}  // namespace kit

// A black root view that calls `touched` when a touch begins on it.
std::shared_ptr<kit::View> makeViewerRootView(kit::Rect frame, std::function<void()> touched);
// The status bar shown in the black translucent style; the navigation bar and toolbar black, translucent.
void darkenViewerBars(kit::ViewController& viewer);
// The status bar in the default style; the navigation bar and toolbar default, not translucent.
void restoreViewerBars(kit::ViewController& viewer);
// Hidden status bar: shows it and the navigation bar; else hides both.
void toggleViewerBars(kit::ViewController& viewer);
