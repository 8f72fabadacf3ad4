/*
 * Builds a dimmed, rounded panel with a spinning indicator, and hides it with a fade that a later
 * show can cancel.
 */
#include "core/ui/ActivityView.h"

#include "core/ui/Fade.h"
#include "ui/ActivityIndicatorView.h"

std::shared_ptr<ActivityView> ActivityView::create(kit::Rect frame) {
    auto view = std::make_shared<ActivityView>(frame);
    view->build({80, 80});
    return view;
}

std::shared_ptr<MainActivityView> MainActivityView::create(kit::Rect frame) {
    auto view = std::make_shared<MainActivityView>(frame);
    view->build(frame.size);
    return view;
}

void ActivityView::build(kit::Size panel) {
    const kit::Size size = frame().size;
    auto content = kit::View::create(
        kit::Rect((size.width - panel.width) / 2, (size.height - panel.height) / 2, panel.width, panel.height));
    // A panel as big as the frame, as in MainActivityView, resizes with it; the fixed 80 by 80
    // panel stays centred instead. In a 320 by 480 frame, the small panel starts at 120, 200.
    content->setAutoresizingMask(panel == size ? kit::AutoresizingFlexibleSize : kit::AutoresizingFlexibleMargins);
    content->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.6));
    content->layer().cornerRadius = 10;
    indicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::WhiteLarge);
    indicator_->setCenter({panel.width / 2, panel.height / 2});
    indicator_->setAutoresizingMask(kit::AutoresizingFlexibleMargins);
    content->addSubview(indicator_);
    addSubview(content);
    indicator_->startAnimating();
}

void ActivityView::setHidden(bool hidden) {
    // Showing the view during a fade stops goHidden from hiding it and brings back full alpha.
    if (!hidden && fading_) {
        fading_ = false;
        setAlpha(1);
    }
    kit::View::setHidden(hidden);
}

void ActivityView::fadeOut() {
    fading_ = true;
    fadeAlpha(*this, 0, &ActivityView::goHidden);
}

void ActivityView::goHidden() {
    if (!fading_) return;  // shown again since the fade began
    fading_ = false;
    setHidden(true);
    // Alpha is restored so the next show is visible at once.
    setAlpha(1);
}
