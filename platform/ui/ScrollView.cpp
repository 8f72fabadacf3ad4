/*
 * Keeps the content offset as the bounds origin and routes every offset change through
 * setContentOffset, which tells subclasses first and then the delegate. The allowed range comes
 * from the inset, the content size and obscuredBottom; clampedOffset and restingOffset build on
 * it. drag and adjustOffsetIntoRange share the dragging_ and decelerating_ flags: while either is
 * set, changes of content size or inset leave the offset alone.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "ui/Animation.h"
#include "ui/FirstResponder.h"
#include "ui/Window.h"

namespace kit {

namespace {
constexpr double kDragStep = 20;
constexpr int kMaxSteps = 1000;
}  // namespace

void ScrollView::setContentSize(Size size) {
    contentSize_ = size;
    adjustOffsetIntoRange();
}

void ScrollView::setContentInset(EdgeInsets inset) {
    contentInset_ = inset;
    adjustOffsetIntoRange();
}

void ScrollView::setContentOffset(Point offset) {
    // An unchanged offset notifies nobody, so clamping an in-range offset is silent.
    if (offset == contentOffset()) return;
    setBounds(Rect(offset, bounds().size));
    contentOffsetDidChange();
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (!animated || offset == contentOffset()) {
        setContentOffset(offset);
        return;
    }
    // The completion holds the view only weakly and does nothing if the view is gone by the time
    // it fires.
    auto weak = weakSelf<ScrollView>();
    animate(kScrollAnimationDuration, [&] { setContentOffset(offset); }, [weak](bool) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->scrollViewDidEndScrollingAnimation(*self);
    });
}

double ScrollView::obscuredBottom() const {
    const auto window = this->window();
    if (!window) return 0;
    double seen = window->bounds().height();
    // The keyboard's top edge, when above the window's bottom, becomes the limit of what is seen.
    if (FirstResponder::isKeyboardVisible()) seen = std::min(seen, FirstResponder::keyboardFrame().minY());
    const double bottom = convertRectToWindow(bounds()).maxY();
    // For example, a window 568 high, a keyboard top at 352 and a view whose bottom is at 568 hide
    // 216 points; the result stays between 0 and the bounds' height.
    return std::clamp(bottom - seen, 0.0, bounds().height());
}

void ScrollView::scrollRectToVisible(Rect rect, bool animated) {
    const Point low = minimumContentOffset();
    const Point high = maximumContentOffset();
    const Size seen{bounds().width(), bounds().height() - obscuredBottom()};
    const auto axis = [](double offset, double from, double to, double length) {
        // First moves just enough to bring the far edge in; then, if the near edge is cut, moves
        // back to it. The near edge therefore wins when the rect is longer than the seen length.
        // For example, offset 0, rect 400–450 and length 300 give 150.
        if (to > offset + length) offset = to - length;
        return std::min(offset, from);
    };
    const Point offset = contentOffset();
    setContentOffset({std::clamp(axis(offset.x, rect.minX(), rect.maxX(), seen.width), low.x, high.x),
                      std::clamp(axis(offset.y, rect.minY(), rect.maxY(), seen.height), low.y, high.y)},
                     animated);
}

Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumContentOffset() const {
    const Point low = minimumContentOffset();
    // Never below the minimum, so content smaller than the bounds rests at -inset. obscuredBottom
    // lengthens the y range so the content's end can scroll out from under the keyboard. For
    // example, content 1000 high, bounds 460 and no inset give a maximum y of 540.
    return {std::max(low.x, contentSize_.width + contentInset_.right - bounds().width()),
            std::max(low.y, contentSize_.height + contentInset_.bottom + obscuredBottom() - bounds().height())};
}

Point ScrollView::clampedOffset(Point offset) const {
    const Point low = minimumContentOffset();
    const Point high = maximumContentOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

Point ScrollView::restingOffset() const {
    Point rest = clampedOffset(contentOffset());
    if (!pagingEnabled_) return rest;
    const Size page = bounds().size;
    // Rounds to the nearest multiple of the page size, then clamps again because the last page may
    // lie past the range.
    if (page.width > 0) rest.x = std::round(rest.x / page.width) * page.width;
    if (page.height > 0) rest.y = std::round(rest.y / page.height) * page.height;
    return clampedOffset(rest);
}

void ScrollView::adjustOffsetIntoRange() {
    // During a drag or deceleration the offset may be past an edge on purpose; clamping here would
    // undo that overscroll.
    if (dragging_ || decelerating_) return;
    setContentOffset(clampedOffset(contentOffset()));
}

// Moves by `delta` along a straight line. Each step goes on from where the offset then is, so a
// delegate that resets the offset from scrollViewDidScroll keeps its say.
void ScrollView::moveInSteps(Point delta, bool limitToRange) {
    const double distance = std::max(std::abs(delta.x), std::abs(delta.y));
    // Steps are at most 20 points along the longer axis, at least one and at most 1000. For
    // example, a delta of (0, 45) gives 3 steps of 15.
    const int steps = std::clamp(static_cast<int>(std::ceil(distance / kDragStep)), 1, kMaxSteps);
    const Point start = contentOffset();
    Point planned = start;
    for (int i = 1; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        const Point previous = planned;
        planned = {start.x + delta.x * f, start.y + delta.y * f};
        const Point now = contentOffset();
        // Any move made since the previous step, for example by a delegate, is added to the
        // planned point, so outside moves carry forward rather than being overwritten.
        Point next{planned.x + (now.x - previous.x), planned.y + (now.y - previous.y)};
        if (limitToRange) next = clampedOffset(next);
        setContentOffset(next);
    }
}

void ScrollView::drag(Point delta) {
    if (!scrollEnabled_ || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    const auto keepAlive = weak_from_this().lock();  // a delegate may drop its last reference meanwhile
    dragging_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
    moveInSteps(delta, !bounces_);
    // An offset off its rest, past an edge or off a page boundary, means a deceleration follows.
    const bool willDecelerate = !(restingOffset() == contentOffset());
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, willDecelerate);
    dragging_ = false;
    if (!willDecelerate) {
        // The rest is worked out again after the delegate's call, so an inset set in
        // scrollViewDidEndDragging still counts; if the rest is unchanged, this sends nothing.
        setContentOffset(restingOffset());
        return;
    }
    decelerating_ = true;
    const Point rest = restingOffset();
    const Point now = contentOffset();
    // Unclamped, so the steps travel back through the overscroll rather than jumping to the edge.
    moveInSteps({rest.x - now.x, rest.y - now.y}, false);
    decelerating_ = false;
    if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
}

void ScrollView::describe(Dict& out) const {
    View::describe(out);
    const Point offset = contentOffset();
    // Values at their defaults are left out of the description.
    if (!(offset == Point{})) out.set("offset", Array{offset.x, offset.y});
    if (!(contentSize_ == Size{})) out.set("contentSize", Array{contentSize_.width, contentSize_.height});
    if (!scrollEnabled_) out.set("scrollEnabled", false);
}

}  // namespace kit
