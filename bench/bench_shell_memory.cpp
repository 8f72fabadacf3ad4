// A shell session's peak resident memory as it goes on: signed in as the sample's demo user, then
// switching between the Feed and News tabs, or scrolling the Feed a screen down and up, one command
// a move, 200 moves against 2,000, each session on a fresh home. Goal: peak_after_2000_over_after_200 within 1.1 for both.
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

void BM_ShellPeakMemory(benchmark::State& state, const char* there, const char* back) {
    const fs::path folder = fs::temp_directory_path() / ("tavelin-bench-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (auto _ : state) {
        const long few = peakAfter(folder, 200, there, back);
        const long many = peakAfter(folder, 2000, there, back);
        if (few == 0 || many == 0) state.SkipWithError("a command of the session failed");
        state.counters["peak_after_200_mb"] = static_cast<double>(few) / 1024;
        state.counters["peak_after_2000_mb"] = static_cast<double>(many) / 1024;
        state.counters["peak_after_2000_over_after_200"] = static_cast<double>(many) / static_cast<double>(few);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK_CAPTURE(BM_ShellPeakMemory, TabSwitches, "tab 3", "tab 1")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ShellPeakMemory, FeedScrolls, "scroll 500", "scroll -500")->Iterations(1)->Unit(benchmark::kSecond);

// The same tab switches, 1,000 against 8,000. Goal: peak_after_8000_over_after_1000 within 1.05.
void BM_LongTabSwitchPeakMemory(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("tavelin-bench-long-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (auto _ : state) {
        const long few = peakAfter(folder, 1000, "tab 3", "tab 1");
        const long many = peakAfter(folder, 8000, "tab 3", "tab 1");
        if (few == 0 || many == 0) state.SkipWithError("a command of the session failed");
        state.counters["peak_after_1000_mb"] = static_cast<double>(few) / 1024;
        state.counters["peak_after_8000_mb"] = static_cast<double>(many) / 1024;
        state.counters["peak_after_8000_over_after_1000"] = static_cast<double>(many) / static_cast<double>(few);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_LongTabSwitchPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
