/*
 * Walks a view tree front to back, mapping each view's bounds into one coordinate space and
 * cutting it to what its ancestors' clips let through. Subviews are visited last to first, before
 * their parent, so the topmost touchable view comes first; the visitor stops the walk by returning
 * false. TouchAreas records every touchable area in that order, and for each view how many areas
 * lie in front of it. hitTest stops at the first area holding the point.
 */
#include "ui/HitTest.h"

#include <algorithm>
#include <optional>

#include "ui/ChoiceView.h"

namespace kit {
namespace {

using Visit = std::function<bool(const View&, const Rect&)>;

// Stands for no clipping at all.
const Rect kEverywhere(-1e15, -1e15, 2e15, 2e15);

std::optional<Rect> intersection(const Rect& a, const Rect& b) {
    const double x1 = std::max(a.minX(), b.minX()), x2 = std::min(a.maxX(), b.maxX());
    const double y1 = std::max(a.minY(), b.minY()), y2 = std::min(a.maxY(), b.maxY());
    // Empty or edge-only overlap gives none, e.g. (0,0,10,10) and (10,0,5,5) meet only along x=10.
    if (x2 <= x1 || y2 <= y1) return std::nullopt;
    return Rect(x1, y1, x2 - x1, y2 - y1);
}

using Enter = std::function<void(const View&)>;

class Walk {
public:
    // `enter`, when given, is told of every view in the walk's tree as the walk comes to it.
    Walk(const View& root, const Enter* enter, const Visit& visit) : root_(root), enter_(enter), visit_(visit) {}

    // `area`: the view's bounds placed in the walk's coordinates; `clip`: the part the views it lies
    // in let through, none when they let nothing through. False once the walk has ended.
    bool view(const View& view, const Rect& area, const std::optional<Rect>& clip, bool takes) {
        if (enter_) (*enter_)(view);
        // A hidden view is skipped with its whole subtree.
        if (!view.isShown()) return true;
        // A ChoiceView below the root is passed over with its subviews, so touches go past it.
        if (&view != &root_ && dynamic_cast<const ChoiceView*>(&view)) return true;
        // Once false it stays false for every descendant.
        takes = takes && letsTouchesIn(view);
        // With an enter callback the walk still descends, so every view gets its index.
        if ((!takes || !clip) && !enter_) return true;  // nothing in it takes touches
        // Only a clipping view narrows the clip for its subviews.
        const std::optional<Rect> inner = view.clipsSubviews() && clip ? intersection(*clip, area) : clip;
        // Subview frames are in the view's bounds space; subtracting the bounds origin maps them
        // into the walk's space, e.g. area x 100 and bounds x 30 put a subview at frame x 10 at
        // 80.
        const Point origin{area.x() - view.bounds().x(), area.y() - view.bounds().y()};
        const auto& subviews = view.subviews();
        for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
            const Rect frame = (*it)->placedFrame();
            const Rect placed(origin.x + frame.x(), origin.y + frame.y(), frame.width(), frame.height());
            if (!this->view(**it, placed, inner, takes)) return false;
        }
        // The view's own area comes after its subviews, which lie over it; its ancestors' clip
        // applies, but not its own clipsSubviews.
        const auto shown = takes && clip ? intersection(*clip, area) : std::nullopt;
        return !shown || visit_(view, *shown);
    }

private:
    const View& root_;
    const Enter* enter_;
    const Visit& visit_;
};

}  // namespace

bool letsTouchesIn(const View& view) { return view.isShown() && view.isUserInteractionEnabled(); }

TouchAreas::TouchAreas(const View& root) {
    // Taken on entry, after the views in front of it and before its own subviews add theirs.
    const Enter enter = [this](const View& view) { inFront_.emplace(&view, areas_.size()); };
    const Visit visit = [this](const View& view, const Rect& area) {
        areas_.push_back({&view, area});
        return true;
    };
    Walk(root, &enter, visit).view(root, root.convertRectToWindow(root.bounds()), kEverywhere, true);
}

std::span<const TouchAreas::Area> TouchAreas::inFrontOf(const View& view) const {
    const auto found = inFront_.find(&view);
    // An unknown view gets every area.
    return std::span(areas_).first(found == inFront_.end() ? areas_.size() : found->second);
}

std::shared_ptr<View> View::hitTest(Point point) const {
    const View* found = nullptr;
    const Visit visit = [&](const View& view, const Rect& area) {
        // Half-open, so a point on the right or bottom edge misses.
        const bool within = point.x >= area.minX() && point.x < area.maxX() && point.y >= area.minY() && point.y < area.maxY();
        if (within) found = &view;
        // A hit ends the walk, so the frontmost containing area wins.
        return !within;
    };
    // Starts in this view's own bounds, so point is in its coordinates.
    Walk(*this, nullptr, visit).view(*this, bounds(), kEverywhere, true);
    return found ? std::const_pointer_cast<View>(std::dynamic_pointer_cast<const View>(found->shared_from_this())) : nullptr;
}

}  // namespace kit
