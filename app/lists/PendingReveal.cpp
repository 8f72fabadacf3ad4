#include "lists/PendingReveal.h"

#include <utility>

#include "foundation/RunLoop.h"

PendingReveal::~PendingReveal() {
    if (timer_) timer_->invalidate();
}

void PendingReveal::schedule(double delay, std::function<void()> release, std::function<void()> reveal) {
    release_ = std::move(release);
    // The timer dies with this object (see the destructor), so it may refer to it.
    timer_ = kit::performAfterDelay(delay, [this, reveal = std::move(reveal)]() mutable {
        const auto run = std::move(reveal);
        timer_.reset();
        release_ = nullptr;
        run();
    });
}

bool PendingReveal::cancel() {
    if (!timer_) return false;
    timer_->invalidate();
    timer_.reset();
    if (auto release = std::exchange(release_, nullptr)) release();
    return true;
}
