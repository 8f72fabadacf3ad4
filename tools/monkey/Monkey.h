#pragma once
// A monkey run: the application launched headless on a fresh home against the local service behind
// the fault layer (FaultLayer.h), then `steps` random steps (Actions.h), each run to its end like a
// device shell command, with the invariants (Invariants.h, ItemIdWatch.h) checked after each; at
// the end the application is launched again on the same home, which must start cleanly and keep
// the login and the stored settings. Everything follows from the seed: the clock starts at the same moment and
// only steps move it.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace monkey {

struct RunOptions {
    std::uint64_t seed = 1;
    int steps = 1000;
    std::filesystem::path home;  // emptied first
    int faultPercent = 20;       // the chance a request meets a fault
    std::size_t keptSteps = 200;  // the steps a failure prints
    // Told after each clean step, with its command line, for what measures the run.
    std::function<void(int step, const std::string& line)> afterStep;
};

struct RunReport {
    std::string failure;  // empty when the run was clean
    int steps = 0;        // the steps done
    double seconds = 0;   // of real time
    std::set<std::string> screens;  // the classes of the front controllers reached
    std::map<std::string, std::size_t> faults;  // by name, the faults the requests met
    std::deque<std::string> lastSteps;  // command lines, with the faults as comments

    bool clean() const { return failure.empty(); }
};

RunReport run(const RunOptions& options);

// The last steps as a script for the device shell, headed by the seed and the failure.
std::string replayScript(const RunOptions& options, const RunReport& report);

}  // namespace monkey
