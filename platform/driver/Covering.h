#pragma once
// What lies over a view of the front screen, so that a finger cannot reach it: every view that a
// hit test (ui/HitTest.h) finds in front of it, and the keyboard while it is up. A view in an
// alert or sheet is covered only by what lies inside it.
//
// A finger reaches a view when a fingertip (kFingertip points square, or the view's own size when
// it is smaller) fits in its visible rect clear of every cover.
#include <memory>
#include <string>
#include <vector>

#include "foundation/Geometry.h"
#include "ui/View.h"

namespace kit::driver {

class FrontScreen;

inline constexpr double kFingertip = 8;

// "" when a finger reaches `view` within `visible` (its part on screen, in window coordinates),
// else why not: "Button \"Delete\" is covered by the tab bar". A cover other than a bar or the
// keyboard is named by its class where it has one (a plain view by the controller whose view it
// is, else by the nearest view it lies in that has one), with its handle and its place:
// "View @6 in SomeViewController (0,64 320x504)".
std::string whyCovered(const FrontScreen& screen, const View& view, const Rect& visible);
// The views laid over `view` within `visible` (each the one over it that holds what takes the
// touches there) when they leave a finger no room on it; none when a finger reaches it.
std::vector<std::shared_ptr<View>> coveringViews(const FrontScreen& screen, const View& view, const Rect& visible);

std::string rectText(const Rect& rect);  // "0,562 320x40"
std::string sizeText(const Size& size);  // "320x568"

}  // namespace kit::driver
