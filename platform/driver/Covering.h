#pragma once
// What lies over a view of the front screen, so that a finger cannot reach it: a tab bar, a toolbar
// or a navigation bar, the keyboard while it is up, any view that takes touches and shows a
// background (opaque or dimming, as a first-visit guide's cover) drawn after it (a later sibling of it or of an ancestor, or their subviews, or a window subview above
// its own), and a window subview above it that takes touches, clear or not. Views inside alerts
// and sheets are covered only by what lies inside them.
//
// A finger reaches a view when some part of its visible rect that nothing covers is at least a
// fingertip (kFingertip points, or the view's own size when it is smaller) wide and tall.
#include <string>

#include "foundation/Geometry.h"
#include "ui/View.h"

namespace kit::driver {

class FrontScreen;

inline constexpr double kFingertip = 8;

// "" when a finger reaches `view` within `visible` (its part on screen, in window coordinates),
// else why not: "Button \"Delete\" is covered by the tab bar".
std::string whyCovered(const FrontScreen& screen, const View& view, const Rect& visible);

std::string rectText(const Rect& rect);  // "0,562 320x40"
std::string sizeText(const Size& size);  // "320x568"

}  // namespace kit::driver
