#pragma once
// The fades of the busy overlays and paging buttons: the view's alpha animated over 0.5 s, then a
// follow-up call on the view 0.5 s later, dropped when the view is gone by then.
#include "foundation/RunLoop.h"
#include "ui/Animation.h"

inline constexpr double kFadeSeconds = 0.5;

template <class V>
void fadeAlpha(V& view, double alpha, void (V::*then)()) {
    kit::animate(kFadeSeconds, [&view, alpha] { view.setAlpha(alpha); });
    kit::performAfterDelay(kFadeSeconds, [weak = view.template weakSelf<V>(), then] {
        if (auto self = weak.lock()) ((*self).*then)();
    });
}
