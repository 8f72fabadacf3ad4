/*
 * Computes a subview's new frame from its mask by resizing each axis on its own with resized(), x
 * from the widths and y from the heights, then rebuilding the rect from the two spans.
 */
#include "ui/Autoresizing.h"

#include <algorithm>

#include "ui/View.h"

namespace kit {
namespace {

struct Span {
    double origin;
    double length;
};

// One axis of a subview inside a parent whose length goes from `before` to `after`.
Span resized(Span span, double before, double after, bool flexibleStart, bool flexibleLength, bool flexibleEnd) {
    const double change = after - before;
    if (change == 0 || !(flexibleStart || flexibleLength || flexibleEnd)) return span;
    const double start = span.origin;
    // The far margin, measured against the old parent length.
    const double end = before - span.origin - span.length;
    const double total = (flexibleStart ? start : 0) + (flexibleLength ? span.length : 0) + (flexibleEnd ? end : 0);
    const int parts = int{flexibleStart} + int{flexibleLength} + int{flexibleEnd};
    auto share = [&](bool flexible, double size) {
        if (!flexible) return 0.0;
        // Each flexible part takes the change in proportion to its size. With the parent going
        // from 100 to 200, origin 10, length 30 and flexible start and end, total is 10+60=70 and
        // the start gains 100*10/70, about 14.3. When total is 0, each flexible part gets
        // change/parts.
        return total > 0 ? change * size / total : change / parts;
    };
    // Only the origin and length are returned; the end margin takes whatever remains.
    return {start + share(flexibleStart, start), std::max(0.0, span.length + share(flexibleLength, span.length))};
}

}  // namespace

Rect autoresizedFrame(Rect frame, std::uint32_t mask, Size before, Size after) {
    const Span x = resized({frame.x(), frame.width()}, before.width, after.width, mask & AutoresizingFlexibleLeftMargin,
                           mask & AutoresizingFlexibleWidth, mask & AutoresizingFlexibleRightMargin);
    const Span y = resized({frame.y(), frame.height()}, before.height, after.height,
                           mask & AutoresizingFlexibleTopMargin, mask & AutoresizingFlexibleHeight,
                           mask & AutoresizingFlexibleBottomMargin);
    return Rect(x.origin, y.origin, x.length, y.length);
}

}  // namespace kit
