/*
 * Builds a progress view 150 points wide and 11 high for Bar or 9 otherwise, and keeps its
 * progress within 0 to 1 for its description.
 */
#include "ui/ProgressView.h"

#include <algorithm>
#include <cmath>

namespace kit {

ProgressView::ProgressView(ProgressViewStyle style)
    : View(Rect(0, 0, 150, style == ProgressViewStyle::Bar ? 11 : 9)), style_(style) {}

std::shared_ptr<ProgressView> ProgressView::create(ProgressViewStyle style) {
    return std::make_shared<ProgressView>(style);
}

void ProgressView::setProgress(double progress, bool) {
    // clamp would pass NaN through unchanged, so NaN becomes 0 first; 1.7 becomes 1 and -0.2
    // becomes 0.
    progress_ = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
}

void ProgressView::describe(Dict& out) const {
    View::describe(out);
    out.set("progress", progress_);
}

}  // namespace kit
