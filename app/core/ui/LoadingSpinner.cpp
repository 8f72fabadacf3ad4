/*
 * Creates one gray spinner on first show and reuses it: later shows only move, unhide and restart
 * it, and it stays on the first host.
 */
#include "core/ui/LoadingSpinner.h"

#include "ui/ActivityIndicatorView.h"

void LoadingSpinner::show(kit::View& host, kit::Point centre) {
    if (!view_) {
        view_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
        view_->setTag(tag_);
        host.addSubview(view_);
    }
    view_->setCenter(centre);
    view_->setHidden(false);
    view_->startAnimating();
    host.setBackgroundColor(kit::Color::clear());
}

void LoadingSpinner::hide() {
    if (!view_) return;
    view_->stopAnimating();
    view_->setHidden(true);
}
