#include "driver/Waiting.h"

#include <algorithm>
#include <string>

#include "foundation/Date.h"
#include "foundation/RunLoop.h"

namespace kit::driver {
namespace {

std::string duration(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text + " s";
}

// Moves the clock up to `span` seconds, stopping early once `until` holds. The clock hops from
// one timer's fire date to the next, so every timer fires at its own moment, and lands exactly on
// start + span at the end.
Result pass(double span, const std::function<bool()>& until) {
    const double end = Clock::now() + std::max(span, 0.0);
    for (;;) {
        if (auto idle = runUntilIdle(); !idle) return idle;
        if (until && until()) return Result::success();
        if (Clock::now() >= end) break;
        const auto next = RunLoop::main().nextTimerDate();
        Clock::freeze(next && *next > Clock::now() ? std::min(*next, end) : end);
    }
    if (until) return Result::failure("the condition did not hold within " + duration(span));
    return Result::success();
}

}  // namespace

Result runUntilIdle(double wallCapSeconds) {
    if (RunLoop::main().runUntilIdle(wallCapSeconds)) return Result::success();
    return Result::failure("the main loop was still busy after " + duration(wallCapSeconds) + " of real time");
}

Result wait(double seconds) { return pass(seconds, nullptr); }

Result waitUntil(const std::function<bool()>& condition, double seconds) {
    if (!condition) return Result::failure("no condition to wait for");
    return pass(seconds, condition);
}

}  // namespace kit::driver
