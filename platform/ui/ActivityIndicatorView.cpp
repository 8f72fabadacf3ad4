/*
 * Sizes the spinner square from its style, and ties its visibility to whether it animates only
 * while hidesWhenStopped_ is set. describe adds the animating flag to the base view's description.
 */
#include "ui/ActivityIndicatorView.h"

namespace kit {
namespace {

double sideOf(ActivityIndicatorStyle style) { return style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20; }

}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : View(Rect(0, 0, sideOf(style), sideOf(style))), style_(style) {
    // A new spinner is stopped and hides when stopped by default, so it starts hidden.
    setHidden(true);
}

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(ActivityIndicatorStyle style) {
    return std::make_shared<ActivityIndicatorView>(style);
}

void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style) {
    style_ = style;
    setFrame(Rect(frame().origin, {sideOf(style), sideOf(style)}));
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    if (hidesWhenStopped_) setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // Turning hiding on while stopped hides the spinner at once; turning it off leaves the current
    // visibility alone.
    if (hides && !animating_) setHidden(true);
}

void ActivityIndicatorView::describe(Dict& out) const {
    View::describe(out);
    out.set("animating", animating_);
}

}  // namespace kit
