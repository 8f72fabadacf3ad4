#pragma once
// Time passing for the application. The clock (kit::Clock) only moves when the driver moves it:
// wait() moves it from one timer's fire date to the next and runs the main loop until idle at each,
// so timers fire in order at their own moments and the work they start (further timers, transfers)
// runs as it would.
#include <functional>

#include "driver/Result.h"

namespace kit::driver {

// Runs the main loop until nothing is left to do now; fails when wallCapSeconds of real time pass first.
Result runUntilIdle(double wallCapSeconds = 10);

// Lets `seconds` pass on the clock.
Result wait(double seconds);

// Lets time pass until `condition` holds (checked after the loop has run, before each move),
// at most `seconds` on the clock.
Result waitUntil(const std::function<bool()>& condition, double seconds = 30);

}  // namespace kit::driver
