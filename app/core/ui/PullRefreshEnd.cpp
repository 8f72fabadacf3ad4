/*
 * Keeps one pending end timer: scheduling replaces it, destruction cancels it, and endNow runs its
 * callback early.
 */
#include "core/ui/PullRefreshEnd.h"

#include <utility>

#include "foundation/RunLoop.h"

PullRefreshEnd::~PullRefreshEnd() {
    if (timer_) timer_->invalidate();
}

void PullRefreshEnd::schedule(double seconds, std::function<void()> end) {
    if (timer_) timer_->invalidate();
    timer_ = kit::performAfterDelay(seconds, std::move(end));
}

void PullRefreshEnd::endNow() {
    const auto timer = std::exchange(timer_, nullptr);
    if (!timer || !timer->isValid()) return;
    // The callback is moved out before invalidating, so it survives the timer and runs once.
    const auto end = std::move(timer->onTimeout);
    timer->invalidate();
    if (end) end();
}
