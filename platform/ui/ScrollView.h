#pragma once
// A scroll view: content of contentSize seen through the bounds, whose origin is the content
// offset. Its delegate (held weakly) hears every change of the offset (scrollViewDidScroll, after
// subclasses have laid out for it), the drags of a finger and the end of animated scrolls.
// setContentOffset never clamps. An animated one applies the offset at once (one
// scrollViewDidScroll) and sends scrollViewDidEndScrollingAnimation 0.3 s later on kit::Clock.
// Outside a drag or its deceleration, a change of content size or inset that leaves the offset out
// of range moves it back in (the range: -inset up to contentSize + inset - bounds size, at least -inset).
// The part of the bounds that lies under the keyboard while it is up, or below the screen, is not
// seen: it counts as bottom inset, so the end of the content scrolls out from under it; the
// keyboard's coming and going moves an offset it leaves out of range back in (settleOffset).
//
// drag() is the driver's finger; `delta` is the change of the offset it asks for (positive scrolls
// toward the end, a negative y pulls down from the top). Nothing happens while scrolling is
// disabled. Otherwise, in this order:
//   scrollViewWillBeginDragging; isDragging() turns true;
//   the offset moves in steps of at most 20 points, each from the offset as it then is, with a
//   scrollViewDidScroll after each; it may pass the edges 1:1 when bounces() is on, else it stops at them;
//   scrollViewDidEndDragging(willDecelerate), isDragging() still true; willDecelerate tells whether the
//   offset is away from its rest: past an edge or, with paging, off a page boundary;
//   isDragging() turns false. The rest is then worked out (so an inset set during the end of the
//   drag counts): within range and, with paging, the nearest page (a page is the bounds size).
//   When decelerating, isDecelerating() is true while the offset moves to the rest in steps (each with
//   scrollViewDidScroll), then scrollViewDidEndDecelerating. A drag gives no flick: with no edge or
//   page to settle on, the content stays where the finger left it.
#include <cstdint>
#include <memory>

#include "ui/View.h"

namespace kit {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

inline constexpr double kScrollAnimationDuration = 0.3;

class ScrollView : public View {
public:
    using View::View;
    static std::shared_ptr<ScrollView> create(Rect frame = {}) { return std::make_shared<ScrollView>(frame); }
    bool clipsSubviews() const override { return true; }

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);
    void setContentOffset(Point offset, bool animated);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets inset);
    // How much of the bounds' bottom the keyboard (while up) or the screen's bottom edge hides.
    double obscuredBottom() const;
    // Scrolls as little as it takes to show `rect` (content coordinates) in the part not hidden.
    void scrollRectToVisible(Rect rect, bool animated);
    // Moves an offset left out of range back in, outside a drag.
    void settleOffset() { adjustOffsetIntoRange(); }

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }
    void flashScrollIndicators() { ++flashCount_; }
    int flashScrollIndicatorsCount() const { return flashCount_; }

    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    // The driver's finger (see above).
    void drag(Point delta);
    void drag(double dy) { drag(Point{0, dy}); }

    void describe(Dict& out) const override;

protected:
    // The offset changed; runs before the delegate's scrollViewDidScroll.
    virtual void contentOffsetDidChange() {}
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

private:
    Point clampedOffset(Point offset) const;
    Point restingOffset() const;
    void moveInSteps(Point delta, bool limitToRange);
    void adjustOffsetIntoRange();

    std::weak_ptr<ScrollViewDelegate> delegate_;
    Size contentSize_;
    EdgeInsets contentInset_;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool scrollEnabled_ = true;
    bool scrollsToTop_ = true;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    int flashCount_ = 0;
    bool dragging_ = false;
    bool decelerating_ = false;
};

}  // namespace kit
