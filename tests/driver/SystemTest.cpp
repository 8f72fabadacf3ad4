/*
 * Tests the driver's system events and its clock: opening URLs, delivering a push, moving the app
 * into and out of the background, waiting on timers, and resetting shared platform state. A
 * recording application delegate stores each callback it receives as a string, so a single
 * comparison checks both which events arrived and their order.
 */
#include "driver/SystemEvents.h"

#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "driver/Waiting.h"
#include "foundation/Date.h"
#include "foundation/RunLoop.h"
#include "services/ServiceLog.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/ChoiceView.h"

namespace {

using namespace kit::driver;

struct AppDelegate : kit::ApplicationDelegate {
    std::vector<std::string> heard;
    // Every URL is logged before the scheme check, so a refused URL still appears in heard; a
    // false return is what makes the driver report the open as failed.
    bool applicationOpenURL(kit::Application&, const kit::URL& url, const std::string&, const kit::Value&) override {
        heard.push_back("open " + url.absoluteString());
        return url.scheme() == "tavelin";
    }
    void applicationDidReceiveRemoteNotification(kit::Application&, const kit::Dict& info) override {
        // The alert text is read from the nested aps dictionary, so the payload built in the test
        // is logged as "push Hi".
        heard.push_back("push " + info["aps"]["alert"].stringValue());
    }
    void applicationDidEnterBackground(kit::Application&) override { heard.push_back("background"); }
    void applicationWillEnterForeground(kit::Application&) override { heard.push_back("foreground"); }
};

class SystemTest : public support::DriverTest {};

TEST_F(SystemTest, TheSystemOpensURLsDeliversPushesAndMovesTheApp) {
    auto delegate = std::make_shared<AppDelegate>();
    kit::Application::shared().launch(delegate);

    EXPECT_TRUE(openURL("tavelin://icon_detail?id=12"));
    EXPECT_EQ(openURL("http://example.com").error, "the application did not open http://example.com");
    // Text that does not parse as a URL fails in the driver and never reaches the delegate, which
    // is why heard has no entry for it.
    EXPECT_EQ(openURL("not a url").error, "not a URL: \"not a url\"");
    EXPECT_TRUE(deliverPush(kit::Dict{{"aps", kit::Dict{{"alert", "Hi"}}}}));
    // Moves that do not fit the current state fail without calling the delegate, so heard holds
    // each of background and foreground only once.
    EXPECT_EQ(enterForeground().error, "the application is not in the background");
    EXPECT_TRUE(enterBackground());
    EXPECT_EQ(enterBackground().error, "the application is already in the background");
    EXPECT_TRUE(enterForeground());
    EXPECT_EQ(delegate->heard, (std::vector<std::string>{"open tavelin://icon_detail?id=12", "open http://example.com",
                                                         "push Hi", "background", "foreground"}));
}

TEST_F(SystemTest, WaitingMovesTheClockInStepsAndRunsWhatFallsDue) {
    std::vector<std::string> fired;
    auto first = kit::Timer::createSingleShot(0.3, [&] {
        fired.push_back("0.3");
        kit::RunLoop::main().post([&] { fired.push_back("posted"); });
    });
    auto chained = kit::Timer::createSingleShot(1.0, [&] {
        fired.push_back("1.0");
        kit::Timer::createSingleShot(0.5, [&] { fired.push_back("1.5"); });
    });
    const double start = kit::Clock::now();

    // Waiting 0.3 s fires the first timer and also runs the block that timer posted to the main
    // run loop, all inside the same wait.
    EXPECT_TRUE(wait(0.3));
    EXPECT_EQ(fired, (std::vector<std::string>{"0.3", "posted"}));
    // The 1.0 s timer falls due during this wait and sets a 0.5 s timer, due at 1.5 s, which is
    // still before this wait ends at 0.3 + 2 = 2.3 s.
    EXPECT_TRUE(wait(2));
    EXPECT_EQ(fired.back(), "1.5") << "a timer set by a timer fires within the same wait";
    EXPECT_DOUBLE_EQ(kit::Clock::now(), start + 2.3);

    bool done = false;
    kit::Timer::createSingleShot(5, [&] { done = true; });
    // waitUntil moves the clock until the condition holds: the 5 s timer makes the total 2.3 + 5 =
    // 7.3 s after start.
    EXPECT_TRUE(waitUntil([&] { return done; }));
    EXPECT_DOUBLE_EQ(kit::Clock::now(), start + 7.3);
    // With a 1 s limit and a condition that never holds, the call fails and its message names the
    // limit.
    EXPECT_EQ(waitUntil([] { return false; }, 1).error, "the condition did not hold within 1 s");
}

TEST_F(SystemTest, ResetPlatformForgetsWhatTheLastTestLeft) {
    kit::AlertView::create("Left over", "")->show();
    kit::Application::shared().openURL(*kit::URL::parse("http://example.com"));
    kit::ServiceLog::record({"Analytics", "tagEvent", "x", {}});

    // The alert, the browser URL and the service call recorded above must all be gone afterwards.
    resetPlatform();
    EXPECT_TRUE(kit::ChoiceView::shown().empty());
    EXPECT_TRUE(kit::Application::shared().browserURLs().empty());
    EXPECT_TRUE(kit::ServiceLog::calls().empty());
}

}  // namespace
