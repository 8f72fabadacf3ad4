// The device shell launched to its first screen and quit, as a person starts it: cold (a fresh home,
// so the local service seeds its data and every picture is downloaded) against warm (the same home
// again), in one run. Goal: cold_over_warm within 3 on an idle machine.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "ShellSession.h"

namespace {

namespace fs = std::filesystem;

// Runs the shell on `home` with a script that quits at once. Adds the CPU time it used to `cpuSeconds`.
bool launchAndQuit(const fs::path& home, const fs::path& script, double& cpuSeconds) {
    const ShellSession session = runShellSession(home, script);
    cpuSeconds += session.cpuSeconds;
    return session.ok;
}

void BM_LaunchColdOverWarm(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("tavelin-bench-launch-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path script = folder / "quit.txt";
    std::ofstream(script) << "quit\n";
    using Clock = std::chrono::steady_clock;
    Clock::duration coldTime{};
    Clock::duration warmTime{};
    double coldCPU = 0;
    double warmCPU = 0;
    int run = 0;
    for (auto _ : state) {
        const fs::path home = folder / ("home" + std::to_string(run++));
        const auto t0 = Clock::now();
        const bool cold = launchAndQuit(home, script, coldCPU);
        const auto t1 = Clock::now();
        const bool warm = launchAndQuit(home, script, warmCPU);
        coldTime += t1 - t0;
        warmTime += Clock::now() - t1;
        if (!cold || !warm) state.SkipWithError("the shell did not launch");
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    state.counters["cold_ms"] = std::chrono::duration<double, std::milli>(coldTime).count() / state.iterations();
    state.counters["warm_ms"] = std::chrono::duration<double, std::milli>(warmTime).count() / state.iterations();
    state.counters["cold_over_warm"] = std::chrono::duration<double>(coldTime) / std::chrono::duration<double>(warmTime);
    // CPU time is what other load on the machine moves least; the waits (disk, network) are not in it.
    state.counters["cold_cpu_ms"] = coldCPU * 1e3 / static_cast<double>(state.iterations());
    state.counters["warm_cpu_ms"] = warmCPU * 1e3 / static_cast<double>(state.iterations());
    state.counters["cpu_cold_over_warm"] = coldCPU / warmCPU;
}
BENCHMARK(BM_LaunchColdOverWarm)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
