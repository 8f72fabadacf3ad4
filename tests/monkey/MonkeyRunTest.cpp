// The monkey on the application: a fixed set of seeds runs clean under the sanitizers, and a seed
// gives the same run in every process.
#include "Monkey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/SandboxFixture.h"

namespace monkey {
namespace {

class MonkeyRunTest : public support::SandboxTest {
protected:
    RunReport runSeed(std::uint64_t seed, int steps) {
        options = {.seed = seed, .steps = steps, .home = home / "device", .faultPercent = 20, .keptSteps = 200};
        return run(options);
    }
    RunOptions options;
};

class MonkeySeedTest : public MonkeyRunTest, public testing::WithParamInterface<std::uint64_t> {};

TEST_P(MonkeySeedTest, RunsClean) {
    const RunReport report = runSeed(GetParam(), 120);
    EXPECT_TRUE(report.clean()) << replayScript(options, report);
    EXPECT_EQ(report.steps, 120);
    EXPECT_GT(report.screens.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeedTest, testing::Values(1, 2, 3, 4),
                         [](const testing::TestParamInfo<std::uint64_t>& info) {
                             return "seed" + std::to_string(info.param);
                         });

// The program's report of a run (its standard output; the sanitizers write beside it), without the
// line of timings.
std::string programRun(const std::filesystem::path& home, const std::string& arguments) {
    const std::string command =
        std::string("'") + TAVELIN_MONKEY + "' --script --home '" + home.string() + "' " + arguments;
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
    std::string kept;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("steps ")) kept += line + "\n";
    return kept;
}

TEST_F(MonkeyRunTest, TheSameSeedGivesTheSameRunInEachProcess) {
    const std::string first = programRun(home / "first", "--seed 11 --steps 30");
    const std::string second = programRun(home / "second", "--seed 11 --steps 30");
    EXPECT_NE(first.find("clean\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\ntap "), std::string::npos) << first;
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace monkey
