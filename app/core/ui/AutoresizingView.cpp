/*
 * Lays the subviews out again by their autoresizing masks whenever setFrame changes this view's
 * size. The old size is read before the base setFrame replaces it, and each axis is resized
 * separately through resized.
 */
#include "core/ui/AutoresizingView.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Span {
    double origin;
    double length;
};

// One axis of a subview inside a parent whose length goes from `before` to `after`.
Span resized(Span span, double before, double after, bool flexibleStart, bool flexibleLength,
             bool flexibleEnd) {
    const double change = after - before;
    if (change == 0 || !(flexibleStart || flexibleLength || flexibleEnd)) return span;
    const double start = span.origin;
    const double end = before - span.origin - span.length;
    // Example: parent width 320 → 480, child at x 20 with width 100, flexible left margin and
    // width: total 120, the margin gets 160·20/120 ≈ 26.7 and the width 160·100/120 ≈ 133.3, so x
    // ≈ 46.7 and width ≈ 233.3, while the right margin stays 200.
    const double total = (flexibleStart ? start : 0) + (flexibleLength ? span.length : 0) + (flexibleEnd ? end : 0);
    const int parts = int{flexibleStart} + int{flexibleLength} + int{flexibleEnd};
    auto share = [&](bool flexible, double size) {
        if (!flexible) return 0.0;
        return total > 0 ? change * size / total : change / parts;
    };
    // Only origin and length are returned; the end margin is what remains. A shrinking parent can
    // take the length below zero, so it is clamped at 0, while the origin is not.
    return {start + share(flexibleStart, start), std::max(0.0, span.length + share(flexibleLength, span.length))};
}

}  // namespace

void AutoresizingView::setFrame(kit::Rect frame) {
    const kit::Size before = this->frame().size;
    kit::View::setFrame(frame);
    for (const auto& child : subviews()) {
        const std::uint32_t mask = child->autoresizingMask();
        const kit::Rect f = child->frame();
        const Span x = resized({f.x(), f.width()}, before.width, frame.width(),
                               mask & kit::AutoresizingFlexibleLeftMargin, mask & kit::AutoresizingFlexibleWidth,
                               mask & kit::AutoresizingFlexibleRightMargin);
        const Span y = resized({f.y(), f.height()}, before.height, frame.height(),
                               mask & kit::AutoresizingFlexibleTopMargin, mask & kit::AutoresizingFlexibleHeight,
                               mask & kit::AutoresizingFlexibleBottomMargin);
        const kit::Rect fitted(x.origin, y.origin, x.length, y.length);
        if (fitted != f) child->setFrame(fitted);
    }
}
