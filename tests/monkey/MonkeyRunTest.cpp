// The monkey on the application: a fixed set of seeds runs clean under the sanitizers, a seed
// gives the same run in every process, and its login lines sign in.
#include "Monkey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "Actions.h"
#include "Commands.h"
#include "Launch.h"
#include "Random.h"
#include "Shell.h"
#include "core/KeychainItems.h"
#include "foundation/Keychain.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"
#include "support/GuidesRead.h"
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

TEST_F(MonkeyRunTest, ItsLoginLinesSignInWithASampleAccount) {
    kit::Sandbox::setRoot(home / "device");
    kit::UserDefaults::resetStandard();
    support::markGuidesRead();
    kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");  // the first launch's guide
    std::string whyNot;
    auto launched = device::Launch::start({.home = home / "device"}, &whyNot);
    ASSERT_TRUE(launched) << whyNot;
    const auto login = device::runCommand("tap Login");
    ASSERT_TRUE(login.result) << login.result.error;
    ASSERT_TRUE(device::settle());
    // The first seed whose first choice on the login form is to log in.
    Actions actions;
    std::string line;
    for (std::uint64_t seed = 1; seed < 200 && !line.starts_with("clear "); ++seed) {
        Random random(seed);
        actions = Actions();
        line = actions.next(random);
    }
    ASSERT_TRUE(line.starts_with("clear ")) << line;
    Random unused(0);  // the login's later lines are queued
    for (int i = 0; i < 5; ++i) {
        if (i > 0) line = actions.next(unused);
        ASSERT_TRUE(device::runCommand(line).result) << line;
        ASSERT_TRUE(device::settle()) << line;
    }
    EXPECT_FALSE(kit::Keychain::shared().read(kKeychainService, kSessionTokenAccount).empty());
}

}  // namespace
}  // namespace monkey
