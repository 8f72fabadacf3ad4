#pragma once
// Busy overlays a screen places in its own views: a panel with a turning spinner. A screen shows
// one by un-hiding it and ends it with fadeOut(): alpha to 0 over 0.5 s, then, 0.5 s later,
// hidden with alpha 1 again, so the next showing is fully opaque. Showing it again during a fade
// ends the fade: it stays shown, opaque. MainActivityView is the larger
// one of the screens' main loading, its panel as large as itself. The panel and the spinner stay
// centred when the view is resized.
#include <memory>

#include "ui/View.h"

namespace kit {
class ActivityIndicatorView;
}

class ActivityView : public kit::View {
public:
    explicit ActivityView(kit::Rect frame) : kit::View(frame) {}
    static std::shared_ptr<ActivityView> create(kit::Rect frame);

    void setHidden(bool hidden) override;
    void fadeOut();
    void goHidden();
    const std::shared_ptr<kit::ActivityIndicatorView>& indicator() const { return indicator_; }

protected:
    void build(kit::Size panel);  // the panel, centred (or filling the view), with the spinner turning

private:
    std::shared_ptr<kit::ActivityIndicatorView> indicator_;
    bool fading_ = false;
};

class MainActivityView final : public ActivityView {
public:
    using ActivityView::ActivityView;
    static std::shared_ptr<MainActivityView> create(kit::Rect frame);
};
