#pragma once
// A step that does not finish within a bound of real time ends the run: a thread of its own writes
// what it was given for the step (the failure and the steps that led to it) to standard error and
// aborts the process, since the stuck step cannot be left any other way.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace monkey {

class Watchdog {
public:
    explicit Watchdog(double seconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // A step begins: `report` is written should it not end in time.
    void arm(std::string report);
    void disarm();

private:
    void watch();

    const double seconds_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string report_;
    bool armed_ = false;
    bool stopping_ = false;
    unsigned long generation_ = 0;
    std::thread thread_;
};

}  // namespace monkey
