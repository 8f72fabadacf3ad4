#pragma once
// What a finger at a point reaches. A view takes touches when it and every view it lies in are
// shown (not hidden, alpha above 0) and take user interaction; it takes them within its frame, cut
// by each view it lies in that clips its subviews. Of the views that take touches at a point, the
// finger reaches the front-most: a view's subviews, the last first, come before the view itself.
// Alerts and sheets lie in a window of their own: a tree that holds one neither reaches it nor is
// hidden by it.
//
// View::hitTest(point) is the first of these views at the point; forEachTouchArea lists them all
// with where they take touches, for what wants to know which views lie over another.
#include <functional>

#include "foundation/Geometry.h"
#include "ui/View.h"

namespace kit {

// Calls `visit` for each view in `root` (root included) that takes touches, front-most first, with
// the part of the window it takes them in. Ends before `until` (which lies in front of what it
// holds, so that the views visited are those over it), or when `visit` returns false.
void forEachTouchArea(const View& root, const View* until, const std::function<bool(const View&, const Rect&)>& visit);

}  // namespace kit
