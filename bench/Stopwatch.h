#pragma once
// Time spent on one kind of work within a benchmark, summed over its turns: wall clock and this
// thread's CPU time (which other load on the machine moves least). Two stopwatches timed in turn
// give a ratio measured within one run. Each turn is kept too, for medians that a few turns
// delayed by the scheduler do not move.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

class Stopwatch {
public:
    template <class Work>
    void time(Work&& work) {
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = threadCPU();
        work();
        const double cpu = threadCPU() - cpu0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        cpu_ += cpu;
        wall_ += wall;
        cpuTurns_.push_back(cpu);
        wallTurns_.push_back(wall);
    }
    double wall() const { return wall_; }
    double cpu() const { return cpu_; }
    double medianWall() const { return median(wallTurns_); }
    double medianCPU() const { return median(cpuTurns_); }

    // This thread's processor time so far, in seconds.
    static double threadCPU() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
private:
    static double median(std::vector<double> turns) {
        if (turns.empty()) return 0;
        auto middle = turns.begin() + static_cast<std::ptrdiff_t>(turns.size() / 2);
        std::nth_element(turns.begin(), middle, turns.end());
        return *middle;
    }
    double wall_ = 0;
    double cpu_ = 0;
    std::vector<double> cpuTurns_;
    std::vector<double> wallTurns_;
};

// Counters "<name>_us" and "<baselineName>_us" (wall clock per iteration) and the ratios
// "<name>_over_<baselineName>" of the summed wall times, with "cpu_", "median_" and "median_cpu_"
// forms of the same ratio (summed CPU times, median turns).
inline void reportAgainst(benchmark::State& state, const std::string& name, const Stopwatch& measured,
                          const std::string& baselineName, const Stopwatch& baseline) {
    const double iterations = static_cast<double>(state.iterations());
    const std::string ratio = name + "_over_" + baselineName;
    state.counters[name + "_us"] = measured.wall() * 1e6 / iterations;
    state.counters[baselineName + "_us"] = baseline.wall() * 1e6 / iterations;
    state.counters[ratio] = measured.wall() / baseline.wall();
    state.counters["cpu_" + ratio] = measured.cpu() / baseline.cpu();
    state.counters["median_" + ratio] = measured.medianWall() / baseline.medianWall();
    state.counters["median_cpu_" + ratio] = measured.medianCPU() / baseline.medianCPU();
}
