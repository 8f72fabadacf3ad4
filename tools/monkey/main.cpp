// tavelin-monkey: random use of the application against a failing service, with invariants
// checked at every step. Prints the seed and, on a failure, the last steps as a device shell script.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "CommandLine.h"
#include "Monkey.h"

namespace {

// With a null problem the help goes to standard output and 0 is returned; otherwise the problem,
// then the help, goes to standard error and 2 is returned.
int usage(const char* problem) {
    std::fprintf(problem ? stderr : stdout,
                 "%s%susage: tavelin-monkey [--steps N] [--seed S] [--faults PERCENT] [--home DIR] [--script]\n"
                 "  --steps N         random steps (default 1000)\n"
                 "  --seed S          the run's seed (default 1); the same seed gives the same run\n"
                 "  --faults PERCENT  the chance that a request meets a fault (default 20)\n"
                 "  --home DIR        the installation's folder, emptied first (default: a temporary one)\n"
                 "  --script          prints the last steps as a device shell script even when the run is clean\n",
                 problem ? "tavelin-monkey: " : "", problem ? (std::string(problem) + "\n").c_str() : "");
    return problem ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    monkey::RunOptions options;
    bool script = false;
    // This is only the default; run empties the folder first, so each run starts from nothing.
    options.home = std::filesystem::temp_directory_path() / "tavelin-monkey";
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") return usage(nullptr);
        if (flag == "--script") {
            script = true;
            continue;
        }
        // Every flag but --help, -h and --script takes the next argument as its value, so such a
        // flag left last on the line is refused.
        if (i + 1 >= argc) return usage((std::string(flag) + " needs a value").c_str());
        const std::string value = argv[++i];
        // The value is parsed for every flag, --home included, but only the numeric flags use it;
        // when the parse yields nothing, those flags fall through to the bad option error.
        const auto number = device::wholeNumber(value);
        if (flag == "--home") {
            options.home = value;
        } else if (flag == "--steps" && number && *number >= 0) {
            options.steps = *number;
        } else if (flag == "--seed" && number && *number >= 0) {
            options.seed = static_cast<std::uint64_t>(*number);
        } else if (flag == "--faults" && number && *number >= 0 && *number <= 100) {
            options.faultPercent = *number;
        } else {
            return usage(("bad option " + std::string(flag) + " " + value).c_str());
        }
    }
    // The seed and step count are printed and flushed before the run, so they stay on record even
    // when the watchdog aborts the process during a step.
    std::printf("tavelin-monkey: seed %llu, %d steps\n", static_cast<unsigned long long>(options.seed), options.steps);
    std::fflush(stdout);
    const monkey::RunReport report = monkey::run(options);
    std::printf("steps %d in %.1f s (%.1f steps/s), %zu screens reached:", report.steps, report.seconds,
                report.seconds > 0 ? report.steps / report.seconds : 0.0, report.screens.size());
    for (const auto& screen : report.screens) std::printf(" %s", screen.c_str());
    std::printf("\nfaults:");
    for (const auto& [name, count] : report.faults) std::printf(" %s %zu", name.c_str(), count);
    std::printf("\n");
    // A clean run exits with 0 and prints the replay script only with --script; a failed run
    // always prints it and exits with 1.
    if (report.clean()) {
        std::printf("clean\n%s", script ? monkey::replayScript(options, report).c_str() : "");
        return 0;
    }
    std::printf("FAILED: %s\n--- replay script ---\n%s", report.failure.c_str(),
                monkey::replayScript(options, report).c_str());
    return 1;
}
