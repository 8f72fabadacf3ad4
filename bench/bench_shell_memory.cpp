// A shell session's peak resident memory as it goes on: signed in as the sample's demo user, then
// switching between the Feed and News tabs, or scrolling the Feed a screen down and up, one command
// a move, 200 moves against 2,000, each session on a fresh home. Goal: peak_after_2000_over_after_200 within 1.1 for both.
// Tab switches, 1,000 against 8,000: peak_after_8000_over_after_1000 within 1.05.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ShellSession.h"

namespace {

namespace fs = std::filesystem;

// Past the first-run guide, signed in, on the Feed tab.
constexpr const char* kSignedInOnTheFeed =
    "tap #2\ntap #2\ntap #2\ntap #2\ntap #2\ntap Sign up later\ntap Login\n"
    "type \"Mail address\" demo@tavelin.test\ntype \"Password\" demo1234\ntap Login\nalert OK\ntab 1\n";

// The peak of a session making `moves` moves, in kilobytes; 0 when a command failed. `there` and
// `back` take turns.
long peakAfter(const fs::path& folder, int moves, const char* there, const char* back) {
    const fs::path script = folder / ("moves" + std::to_string(moves) + ".txt");
    {
        std::ofstream out(script);
        out << kSignedInOnTheFeed;
        for (int i = 0; i < moves; ++i) out << (i % 2 == 0 ? there : back) << '\n';
        out << "quit\n";
    }
    const fs::path home = folder / ("home" + std::to_string(moves));
    const ShellSession session = runShellSession(home, script);
    std::error_code ec;
    fs::remove_all(home, ec);
    return session.ok ? session.peakKilobytes : 0;
}

void BM_ShellPeakMemory(benchmark::State& state, const char* there, const char* back, int fewMoves, int manyMoves) {
    const fs::path folder = fs::temp_directory_path() / ("tavelin-bench-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string few = std::to_string(fewMoves), many = std::to_string(manyMoves);
    for (auto _ : state) {
        const long fewPeak = peakAfter(folder, fewMoves, there, back);
        const long manyPeak = peakAfter(folder, manyMoves, there, back);
        if (fewPeak == 0 || manyPeak == 0) state.SkipWithError("a command of the session failed");
        state.counters["peak_after_" + few + "_mb"] = static_cast<double>(fewPeak) / 1024;
        state.counters["peak_after_" + many + "_mb"] = static_cast<double>(manyPeak) / 1024;
        state.counters["peak_after_" + many + "_over_after_" + few] =
            static_cast<double>(manyPeak) / static_cast<double>(fewPeak);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK_CAPTURE(BM_ShellPeakMemory, TabSwitches, "tab 3", "tab 1", 200, 2000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ShellPeakMemory, FeedScrolls, "scroll 500", "scroll -500", 200, 2000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ShellPeakMemory, LongTabSwitches, "tab 3", "tab 1", 1000, 8000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
