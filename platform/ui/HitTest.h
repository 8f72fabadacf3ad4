#pragma once
// What a finger at a point reaches. A view takes touches when it and every view it lies in let
// touches in (letsTouchesIn: shown and taking user interaction); it takes them where it is placed
// (View::placedFrame, its translation included), cut by each view it lies in that clips its
// subviews. Of the views that take touches at a point, the
// finger reaches the front-most: a view's subviews, the last first, come before the view itself.
// Alerts and sheets lie in a window of their own: a tree that holds one neither reaches it nor is
// hidden by it.
//
// View::hitTest(point) is the first of these views at the point; TouchAreas lists them all with
// where they take touches, for what wants to know which views lie over another.
#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include "foundation/Geometry.h"
#include "ui/View.h"

namespace kit {

// The view's own part in taking touches, for it and all it holds: it is shown (View::isShown) and
// takes user interaction. The one rule for what takes touches, for the hit test and the driver.
bool letsTouchesIn(const View& view);

// The views in a tree (its root included) that take touches, front-most first, each with the part
// of the window it takes them in, as they are when it is made.
class TouchAreas {
public:
    struct Area {
        const View* view;
        Rect rect;
    };

    explicit TouchAreas(const View& root);

    // Those a hit test tries before `view`: the views over it (not what it holds, which lies in
    // front of it); all of them when `view` is not in the tree.
    std::span<const Area> inFrontOf(const View& view) const;

private:
    std::vector<Area> areas_;
    std::unordered_map<const View*, std::size_t> inFront_;  // each view of the tree: how many areas come before it
};

}  // namespace kit
