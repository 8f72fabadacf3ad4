#pragma once
// A person's finger dragging content (ScrollView::drag: begin dragging, the offset in steps with
// did-scroll, end dragging, then any settling). A positive dy scrolls toward the end.
#include "driver/Element.h"
#include "driver/Result.h"
#include "foundation/Geometry.h"

namespace kit::driver {

// How far above the top a pull to refresh drags the content: past the header's 65-point threshold.
inline constexpr double kPullDistance = 70;

Result scroll(double dy);  // the first scroll view on screen that scrolls
// Scrolls each scroll view the view lies in, outermost first, as a finger leaves it (within its
// range, on a page when it pages): to show the view at the nearest place, else in the middle,
// until a finger reaches it; why it stays out of reach, when it does.
Result bringWithinReach(const Element& element);
Result scroll(const Element& scrollView, Point delta);

// Drags the content down until it is kPullDistance above its top, and lets go.
Result pullToRefresh();  // the first scroll view on screen with a pull-to-refresh header
Result pullToRefresh(const Element& scrollView);

}  // namespace kit::driver
