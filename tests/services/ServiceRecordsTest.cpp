/*
 * Checks that the analytics, ad conversion and review prompt wrappers record each call they are
 * given into ServiceLog, in call order, as a service name, an action, a name and attributes. The
 * log is cleared before and after each test and keeps at most ServiceLog::kKept calls, dropping
 * the oldest first. ReviewPrompt keeps its settings in shared state, so TearDown resets those as
 * well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/AdConversionTask.h"
#include "services/Analytics.h"
#include "services/ReviewPrompt.h"
#include "services/ServiceLog.h"
#include "support/SandboxFixture.h"

namespace {

using kit::ServiceCall;
using kit::ServiceLog;

class ServiceRecordsTest : public support::SandboxTest {
protected:
    void SetUp() override {
        support::SandboxTest::SetUp();
        ServiceLog::reset();
    }
    void TearDown() override {
        ServiceLog::reset();
        kit::ReviewPrompt::resetSettings();
        support::SandboxTest::TearDown();
    }

    static std::vector<std::string> actions(std::string_view service) {
        std::vector<std::string> found;
        for (const auto& call : ServiceLog::calls(service)) found.push_back(call.action);
        return found;
    }
};

TEST_F(ServiceRecordsTest, AnalyticsRecordsSessionsScreensAndEventsInOrderWithoutTheKey) {
    kit::Analytics::startSession("secret-app-key");
    kit::Analytics::tagScreen("TOP");
    kit::Analytics::tagEvent("アイコン検索_TOP", kit::Dict{{"選択項目", "人気"}});
    kit::Analytics::tagEvent("ログインボタン");
    kit::Analytics::closeSession();
    kit::Analytics::upload();
    kit::Analytics::resumeSession();

    const auto calls = ServiceLog::calls("Analytics");
    // One entry for each of the seven Analytics calls, upload and resumeSession included.
    ASSERT_EQ(calls.size(), 7u);
    // The screen name is logged as the call's name, and a screen tag carries no attributes.
    EXPECT_EQ(calls[1], (ServiceCall{"Analytics", "tagScreen", "TOP", {}}));
    EXPECT_EQ(calls[2], (ServiceCall{"Analytics", "tagEvent", "アイコン検索_TOP", kit::Dict{{"選択項目", "人気"}}}));
    // An event tagged without a dictionary is logged with empty attributes.
    EXPECT_TRUE(calls[3].attributes.empty());
    EXPECT_EQ(actions("Analytics"), (std::vector<std::string>{"startSession", "tagScreen", "tagEvent", "tagEvent",
                                                              "closeSession", "upload", "resumeSession"}));
    // The app key given to startSession must not appear in the name of any logged call.
    for (const auto& call : ServiceLog::calls()) EXPECT_EQ(call.name.find("secret"), std::string::npos);
}

// A long session's log stays bounded: the oldest calls give way to the newest.
TEST_F(ServiceRecordsTest, TheLogKeepsTheLatestCallsOnly) {
    // Five calls past the limit: calls "0" to "4" are dropped, so the oldest kept is "5" and the
    // newest is made - 1.
    const std::size_t made = ServiceLog::kKept + 5;
    for (std::size_t i = 0; i < made; ++i) kit::Analytics::tagScreen(std::to_string(i));
    const auto calls = ServiceLog::calls();
    ASSERT_EQ(calls.size(), ServiceLog::kKept);
    EXPECT_EQ(calls.front().name, "5");
    EXPECT_EQ(calls.back().name, std::to_string(made - 1));
    // The per-service view finds the same kept calls, since every call here belongs to Analytics.
    EXPECT_EQ(ServiceLog::calls("Analytics").size(), ServiceLog::kKept);
}

TEST_F(ServiceRecordsTest, ConversionTaskRunsBetweenBackgroundAndForeground) {
    // The task is not running until start is called.
    EXPECT_FALSE(kit::AdConversionTask::isRunning());
    kit::AdConversionTask::start();
    EXPECT_TRUE(kit::AdConversionTask::isRunning());
    kit::AdConversionTask::stop();
    EXPECT_FALSE(kit::AdConversionTask::isRunning());
    EXPECT_EQ(actions("AdConversion"), (std::vector<std::string>{"start", "stop"}));
}

TEST_F(ServiceRecordsTest, ReviewPromptKeepsItsSettingsAndRecordsLaunchesAndReturns) {
    kit::ReviewPrompt::setAppId("123456789");
    // A negative day count is stored and read back just as given.
    kit::ReviewPrompt::setDaysUntilPrompt(-1);
    kit::ReviewPrompt::setUsesUntilPrompt(10);
    kit::ReviewPrompt::setTimeBeforeReminding(3);
    kit::ReviewPrompt::setDebug(false);
    const auto settings = kit::ReviewPrompt::settings();
    EXPECT_EQ(settings.appId, "123456789");
    EXPECT_EQ(settings.daysUntilPrompt, -1);
    EXPECT_EQ(settings.usesUntilPrompt, 10);
    EXPECT_EQ(settings.timeBeforeReminding, 3);
    EXPECT_FALSE(settings.debug);

    // The boolean argument is logged under canPrompt for both launch and foreground; the setters
    // leave no entries, so only two calls appear.
    kit::ReviewPrompt::appLaunched(true);
    kit::ReviewPrompt::appEnteredForeground(false);
    const auto calls = ServiceLog::calls("ReviewPrompt");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].action, "appLaunched");
    EXPECT_TRUE(calls[0].attributes["canPrompt"].boolValue());
    EXPECT_EQ(calls[1].action, "appEnteredForeground");
    EXPECT_FALSE(calls[1].attributes["canPrompt"].boolValue());
}

}  // namespace
