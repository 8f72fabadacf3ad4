// A long monkey session costs as much a step as a short one: the monkey's 100,000 steps on one seed
// against its 20,000, in this process, each on a fresh home. Goal: long_over_short within 5.5
// (5 for a flat step). It takes minutes in a Release build (the short run alone, a minute or more).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Monkey.h"
#include "Stopwatch.h"

namespace {

constexpr std::uint64_t kSeed = 95009;
constexpr int kShortRun = 20'000;
constexpr int kLongRun = 100'000;

monkey::RunOptions options(int steps) {
    monkey::RunOptions out;
    out.seed = kSeed;
    out.steps = steps;
    out.home = std::filesystem::temp_directory_path() / ("tavelin-bench-monkey-" + std::to_string(getpid()));
    return out;
}

void BM_MonkeyLongOverShort(benchmark::State& state) {
    for (auto _ : state) {
        Stopwatch shortRun, longRun;
        monkey::RunReport shortReport, longReport;
        shortRun.time([&] { shortReport = monkey::run(options(kShortRun)); });
        longRun.time([&] { longReport = monkey::run(options(kLongRun)); });
        std::filesystem::remove_all(options(0).home);
        if (!shortReport.clean() || !longReport.clean()) {
            state.SkipWithError((shortReport.failure + longReport.failure).c_str());
            return;
        }
        state.counters["short_s"] = shortRun.cpu();
        state.counters["long_s"] = longRun.cpu();
        state.counters["long_over_short"] = longRun.cpu() / shortRun.cpu();
    }
}
BENCHMARK(BM_MonkeyLongOverShort)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
