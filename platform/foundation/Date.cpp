/*
 * Keeps one process-wide clock that either reads the system time or returns a frozen value, shared
 * across threads through atomics; Date::now and timeIntervalSinceNow both read it.
 */
#include "foundation/Date.h"

#include <atomic>
#include <chrono>

namespace kit {
namespace {

std::atomic<bool> frozen{false};
std::atomic<double> frozenAt{0};

double systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Date Date::now() { return Date(Clock::now()); }

double Date::timeIntervalSinceNow() const { return s_ - Clock::now(); }

double Clock::now() { return frozen ? frozenAt.load() : systemNow(); }

void Clock::freeze(double at) {
    frozenAt = at;
    frozen = true;
}

// On a running clock this freezes it at now plus the offset, since freeze always sets the frozen
// flag.
void Clock::advance(double seconds) { freeze(now() + seconds); }

void Clock::useSystemTime() { frozen = false; }

bool Clock::isFrozen() { return frozen; }

double Clock::realSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace kit
