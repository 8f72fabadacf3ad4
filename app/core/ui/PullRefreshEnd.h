#pragma once
// The end of a screen's pull-to-refresh: it runs a delay after the pull, whether the reply has come
// or not, or at once when the person dismisses the failure the pull met (the error panel's Cancel),
// so that the header closes and the screen answers touches without waiting out the delay.
// The end should hold its screen weakly; a pending end is dropped with its holder.
#include <functional>
#include <memory>

namespace kit {
class Timer;
}

class PullRefreshEnd final {
public:
    PullRefreshEnd() = default;
    PullRefreshEnd(const PullRefreshEnd&) = delete;
    PullRefreshEnd& operator=(const PullRefreshEnd&) = delete;
    ~PullRefreshEnd();

    // `end` runs `seconds` from now, in place of an end still pending.
    void schedule(double seconds, std::function<void()> end);
    // Runs the pending end now; nothing when none is pending.
    void endNow();

private:
    std::shared_ptr<kit::Timer> timer_;
};
