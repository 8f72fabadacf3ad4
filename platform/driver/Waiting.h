#pragma once
// Time passing for the application. The clock (kit::Clock) only moves when the driver moves it:
// wait() moves it from one timer's fire date to the next and runs the main loop until idle at each,
// so timers fire in order at their own moments and the work they start (further timers, transfers)
// runs as it would.
//
// Idle means nothing is left to do now: no posted task, no due timer, no URL exchange and no
// background job (runInBackground) whose result has not run.
// By default that includes background traffic (pictures). A session that must not stall on a
// slow host sets a grace: once only background exchanges are left, the wait goes on while one of
// them ends at least once per grace (a quick host finishes them all), at most five graces in all,
// and then they go on in the background (the loop drives them whenever it runs next).
#include <functional>
#include <optional>
#include <string>

#include "driver/Result.h"
#include "foundation/RunLoop.h"

namespace kit::driver {

// Runs the main loop until nothing is left to do now (RunLoop::idle()); fails when wallCapSeconds
// of real time pass first, saying what was left (a guard against a hang, far above what a loaded
// machine and sanitizer builds need).
Result runUntilIdle(double wallCapSeconds = RunLoop::kHangGuardSeconds);

// Real seconds that background exchanges are waited for; none: as long as anything else.
void setBackgroundGrace(std::optional<double> seconds);

// Told, about once a second while runUntilIdle waits, what it waits for when an exchange that is
// not background has run for more than a second: "POST http://…/top/contents (3 s)".
void setWaitingReport(std::function<void(const std::string& pending)> report);

// Lets `seconds` pass on the clock.
Result wait(double seconds);

// Lets time pass until `condition` holds (checked after the loop has run, before each move),
// at most `seconds` on the clock.
Result waitUntil(const std::function<bool()>& condition, double seconds = 30);

}  // namespace kit::driver
