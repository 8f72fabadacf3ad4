/*
 * Moves scroll views the way a finger would. Views are found among FrontScreen's elements and
 * checked for reach and for scrolling before ScrollView::drag moves them. bringWithinReach instead
 * sets offsets with show(), which finds a target offset per axis through insetOffsetFor() and
 * offsetFor(), snaps it to a page when paging, and clamps it to the content's range.
 */
#include "driver/Scrolling.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "driver/FrontScreen.h"
#include "ui/PullToRefreshHeader.h"
#include "ui/ScrollView.h"

namespace kit::driver {
namespace {

bool hasPullHeader(const ScrollView& scrollView) {
    const auto& subviews = scrollView.subviews();
    // Only direct subviews count; a header deeper in the tree is not seen.
    return std::any_of(subviews.begin(), subviews.end(), [](const auto& view) {
        return std::dynamic_pointer_cast<PullToRefreshHeader>(view) != nullptr;
    });
}

// The first scroll view on screen that `wanted` accepts.
std::shared_ptr<ScrollView> firstScrollView(bool (*wanted)(const ScrollView&)) {
    // Elements are taken in FrontScreen's order, and items are skipped since they are not views.
    for (const auto& element : FrontScreen::current().elements())
        if (auto view = element.isItem() ? nullptr : std::dynamic_pointer_cast<ScrollView>(element.view);
            view && wanted(*view))
            return view;
    return nullptr;
}

Result reachScrollView(const Element& element, std::shared_ptr<ScrollView>& scrollView) {
    // `scrollView` stays set on the later failures, so callers go by the result, not by the
    // pointer.
    scrollView = element.isItem() ? nullptr : std::dynamic_pointer_cast<ScrollView>(element.view);
    if (!scrollView) return Result::failure(element.describe() + " is not a scroll view");
    if (const auto why = FrontScreen::current().whyUntouchable(*scrollView); !why.empty()) return Result::failure(why);
    if (!scrollView->isScrollEnabled()) return Result::failure(element.describe() + " does not scroll");
    return Result::success();
}

enum class Placement { Nearest, Middle };

// The offset along one axis that shows [low, high) of the content in `length`, as placed.
double offsetFor(double offset, double low, double high, double length, Placement placement) {
    // Middle centres the range: low 500, high 540 and length 400 give 520 - 200 = 320.
    if (placement == Placement::Middle) return (low + high) / 2 - length / 2;
    // Nearest moves as little as it can: a range before the window aligns its start, one past it
    // aligns its end (offset 0, range 500 to 540, length 400 gives 140), and one already inside
    // keeps the offset.
    if (low < offset) return low;
    if (high > offset + length) return high - length;
    return offset;
}

// The offset along one axis that shows [low, high) of the content between the insets `before`
// and `after` of `length`, which cover it; the whole length when they leave nothing.
double insetOffsetFor(double offset, double low, double high, double length, double before, double after,
                      Placement placement) {
    // When the insets leave no room, they are ignored and the whole length is used.
    if (length - before - after <= 0) return offsetFor(offset, low, high, length, placement);
    // The offset is moved to the start of the uncovered part and back again, so the range lands
    // between the insets.
    return offsetFor(offset + before, low, high, length - before - after, placement) - before;
}

// Scrolls `scrollView` as a finger can to show `rect`, given in window coordinates, clear of what
// its content insets stand for.
void show(ScrollView& scrollView, const Rect& rect, Placement placement) {
    if (!scrollView.isScrollEnabled()) return;
    const Rect seen = scrollView.convertRectToWindow(scrollView.bounds());
    const Point offset = scrollView.contentOffset();
    // The window rect becomes content coordinates: its distance from the visible area's origin
    // plus the current offset.
    const Rect content(rect.x() - seen.x() + offset.x, rect.y() - seen.y() + offset.y, rect.width(), rect.height());
    const Size size = scrollView.bounds().size;
    const EdgeInsets inset = scrollView.contentInset();
    Point target{
        insetOffsetFor(offset.x, content.minX(), content.maxX(), size.width, inset.left, inset.right, placement),
        insetOffsetFor(offset.y, content.minY(), content.maxY(), size.height, inset.top, inset.bottom, placement)};
    if (scrollView.isPagingEnabled()) {
        // When paging, the page holding the rect's middle replaces the offset found above: width
        // 320 and midX 700 give floor(2.19) * 320 = 640. A zero size keeps the computed offset on
        // that axis.
        if (size.width > 0) target.x = std::floor(content.midX() / size.width) * size.width;
        if (size.height > 0) target.y = std::floor(content.midY() / size.height) * size.height;
    }
    const Size whole = scrollView.contentSize();
    // The lowest offset is minus the leading inset and the highest is the content's end plus the
    // trailing inset minus the view's size; max() keeps the highest from falling below the lowest
    // when the content is smaller than the view.
    target.x = std::clamp(target.x, -inset.left, std::max(-inset.left, whole.width + inset.right - size.width));
    target.y = std::clamp(target.y, -inset.top, std::max(-inset.top, whole.height + inset.bottom - size.height));
    // The offset is set only when it changes, so an unmoved view is not told to scroll.
    if (target != offset) scrollView.setContentOffset(target);
}

}  // namespace

Result bringWithinReach(const Element& element) {
    if (!element.view || element.isItem()) return Result::failure("nothing to reach");
    const View& view = *element.view;
    std::vector<std::shared_ptr<ScrollView>> scrollers;  // outermost first
    for (auto v = view.superview(); v; v = v->superview())
        if (auto scrollView = std::dynamic_pointer_cast<ScrollView>(v)) scrollers.insert(scrollers.begin(), scrollView);
    std::string why;
    for (const auto placement : {Placement::Nearest, Placement::Middle}) {
        // The view's window rect is taken again for each scroll view, since moving an outer one
        // moves the view.
        for (const auto& scrollView : scrollers) show(*scrollView, view.convertRectToWindow(view.bounds()), placement);
        // The nearest placing is tried in every scroll view first; only if the view is still out
        // of reach is everything placed again in the middle. The last reason is returned.
        why = FrontScreen::current().whyUntouchable(view);
        if (why.empty()) return Result::success();
    }
    return Result::failure(why);
}

Result scroll(double dy) {
    auto view = firstScrollView([](const ScrollView& v) { return v.isScrollEnabled(); });
    if (!view) return Result::failure("no scroll view on screen");
    return scroll(Element(view), Point{0, dy});
}

Result scroll(const Element& element, Point delta) {
    std::shared_ptr<ScrollView> scrollView;
    if (auto reached = reachScrollView(element, scrollView); !reached) return reached;
    scrollView->drag(delta);
    return Result::success();
}

Result pullToRefresh() {
    auto view = firstScrollView(hasPullHeader);
    if (!view) return Result::failure("nothing on screen can be pulled to refresh");
    return pullToRefresh(Element(view));
}

Result pullToRefresh(const Element& element) {
    std::shared_ptr<ScrollView> scrollView;
    if (auto reached = reachScrollView(element, scrollView); !reached) return reached;
    if (!hasPullHeader(*scrollView)) return Result::failure(element.describe() + " has no pull-to-refresh header");
    // The delta aims the drag to end with the offset at -kPullDistance: from an offset of 120 it
    // drags by -190.
    scrollView->drag(Point{0, -kPullDistance - scrollView->contentOffset().y});
    return Result::success();
}

}  // namespace kit::driver
