#pragma once
// A point in time as seconds since 1970 (a double), and the settable clock every "now" reads.
// Tests freeze the clock and move it; timers, Date::now() and every age rule follow it.
#include <compare>

namespace kit {

class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double secondsSince1970) : s_(secondsSince1970) {}
    static Date now();
    static constexpr Date distantPast() { return Date(-62135769600.0); }

    constexpr double timeIntervalSince1970() const { return s_; }
    double timeIntervalSinceNow() const;  // negative for a date in the past
    constexpr double timeIntervalSinceDate(Date other) const { return s_ - other.s_; }
    constexpr Date addingTimeInterval(double seconds) const { return Date(s_ + seconds); }
    constexpr auto operator<=>(const Date&) const = default;

private:
    double s_ = 0;
};

// The clock behind Date::now() and the run loop's timers. Real time unless frozen.
class Clock {
public:
    static double now();               // seconds since 1970
    static void freeze(double at);     // stops real time at `at`
    static void advance(double seconds);  // moves a frozen clock forward (or freezes at now + seconds)
    static void useSystemTime();       // back to real time
    static bool isFrozen();
    // Seconds of real time on a steady clock that nothing sets: for how long a wait or an exchange runs.
    static double realSeconds();
};

}  // namespace kit
