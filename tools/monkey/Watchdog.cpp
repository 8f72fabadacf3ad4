/*
 * One thread sleeps until armed, then waits for the bound. A disarm, a new arm or destruction
 * wakes it early, and only a wait that runs out on the same arm writes the report and aborts.
 */
#include "Watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace monkey {

Watchdog::Watchdog(double seconds) : seconds_(seconds), thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void Watchdog::arm(std::string report) {
    {
        std::lock_guard lock(mutex_);
        report_ = std::move(report);
        armed_ = true;
        // The new generation lets an arm that follows another arm, with no disarm between, restart
        // the full wait.
        ++generation_;
    }
    changed_.notify_all();
}

void Watchdog::disarm() {
    std::lock_guard lock(mutex_);
    armed_ = false;
}

void Watchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!armed_) {
            changed_.wait(lock);
            continue;
        }
        const unsigned long step = generation_;
        const bool ended = changed_.wait_for(lock, std::chrono::duration<double>(seconds_),
                                             [&] { return stopping_ || !armed_ || generation_ != step; });
        if (ended) continue;
        std::fputs(report_.c_str(), stderr);
        std::fflush(stderr);
        std::abort();
    }
}

}  // namespace monkey
