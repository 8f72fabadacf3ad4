/*
 * Runs scripted command lines through runShell against the fixture's sample screen and navigation
 * stack, then checks what reaches the output and error streams and the count of failed lines it
 * returns. The screen's log records which of its actions ran. The options decide what is printed:
 * the echo of each line, a prompt before each read, and the source name that prefixes error
 * locations. The fixture's navigation controller lets a test push a screen before the shell runs.
 */
#include "Shell.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "DriverFixture.h"
#include "driver/Waiting.h"
#include "foundation/Date.h"
#include "foundation/URL.h"
#include "ui/Application.h"

namespace device {
namespace {

using DeviceShellTest = support::DriverTest;

TEST_F(DeviceShellTest, SkipsCommentsNamesFailedLinesAndStopsAtQuit) {
    std::istringstream in("# a comment\n\n  tap Login\r\nfrobnicate\n\"tap\nquit\ntap Login\n");
    std::ostringstream out;
    std::ostringstream err;
    const int failures = runShell(in, out, err, {.echo = true, .source = "scenario.txt"});

    EXPECT_EQ(failures, 2);
    EXPECT_EQ(err.str(),
              "scenario.txt:4: error: unknown command \"frobnicate\" (\"help\" lists the commands)\n"
              "scenario.txt:5: error: unknown command \"\"tap\" (\"help\" lists the commands)\n");
    EXPECT_EQ(screen->log, std::vector<std::string>{"login"});  // once: nothing runs after quit

    const std::string printed = out.str();
    // The screen at launch is printed before any line is read.
    EXPECT_TRUE(printed.starts_with("screen: support::SampleScreen \"Top\"\n")) << printed;
    // The echo keeps the line's leading spaces but not its trailing carriage return.
    EXPECT_NE(printed.find("\n>   tap Login\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\n> quit\n"), std::string::npos) << printed;
    // Comment lines are neither run nor echoed.
    EXPECT_EQ(printed.find("comment"), std::string::npos) << printed;
}

TEST_F(DeviceShellTest, PromptsWithoutEchoAndPrintsHelpInsteadOfTheScreen) {
    std::istringstream in("help\n");
    std::ostringstream out;
    std::ostringstream err;
    ShellOptions options;
    options.prompt = true;
    EXPECT_EQ(runShell(in, out, err, options), 0);
    EXPECT_TRUE(err.str().empty());

    const std::string printed = out.str();
    // With a prompt and no echo, "> " comes before each read; the help text follows the first one,
    // and the last prompt, met at the end of input, is closed by a newline.
    const auto help = printed.find("> " + helpText() + "> \n");
    EXPECT_NE(help, std::string::npos) << printed;
    EXPECT_EQ(printed.find("screen:", help), std::string::npos) << printed;  // only the first screen
}

// A command's screen transitions end before the next prompt, without moving the clock: the screen
// popped by `back` is gone, and the one under it takes taps at once.
TEST_F(DeviceShellTest, EachCommandEndsItsScreenTransitions) {
    navigation->pushViewController(support::SampleScreen::create("Pushed"), true);
    // The push animation has to finish first, so that `back` pops this screen and not one still
    // arriving.
    ASSERT_TRUE(kit::driver::wait(1));
    // A weak reference, so that expired() shows the popped screen was released and not merely
    // hidden.
    std::weak_ptr<kit::ViewController> pushed = navigation->topViewController();
    const double clock = kit::Clock::now();

    std::istringstream in("back\ntap Login\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runShell(in, out, err, {}), 0) << err.str();
    EXPECT_TRUE(pushed.expired());
    EXPECT_EQ(screen->log, std::vector<std::string>{"login"});
    EXPECT_EQ(kit::Clock::now(), clock);
}

// The browser line shows on the screen after the application sent the browser somewhere, not on
// every screen after it.
TEST_F(DeviceShellTest, TheBrowserLineShowsOnceWhenTheBrowserIsUsed) {
    // The URL is opened before the shell starts, so the first `dump` is the first screen printed
    // after the browser was sent there.
    ASSERT_TRUE(kit::Application::shared().openURL(*kit::URL::parse("https://example.test/a")));
    std::istringstream in("dump\ndump\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runShell(in, out, err, {.echo = true}), 0) << err.str();
    const std::string printed = out.str();
    const auto first = printed.find("browser: https://example.test/a\n");
    EXPECT_NE(first, std::string::npos) << printed;
    // The search resumes past the first match, so a second `dump` must not print the line again.
    EXPECT_EQ(printed.find("browser:", first + 1), std::string::npos) << printed;
}

}  // namespace
}  // namespace device
