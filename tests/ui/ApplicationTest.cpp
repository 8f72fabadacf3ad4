/*
 * Tests the shared kit::Application singleton through a RecordingDelegate that logs each callback
 * with the application state at that moment. Every expectation therefore checks both the order of
 * the callbacks and the state each one saw. The fixture resets the singleton around each test and
 * routes exit statuses into a vector through onExit. Deferred answers, such as URLs with the app's
 * own schemes and push registration results, only show up after the main run loop runs until idle.
 */
#include <gtest/gtest.h>

#include "foundation/Device.h"
#include "foundation/RunLoop.h"
#include "support/SandboxFixture.h"
#include "ui/Application.h"

namespace {

using kit::Application;
using kit::ApplicationState;

// The trailing "?" is reached only by a value outside the three enumerators, which the switch does
// not return for.
std::string stateName(ApplicationState state) {
    switch (state) {
        case ApplicationState::Active:
            return "active";
        case ApplicationState::Inactive:
            return "inactive";
        case ApplicationState::Background:
            return "background";
    }
    return "?";
}

// Logs every call with the application's state at that moment.
struct RecordingDelegate : kit::ApplicationDelegate {
    // Entries read "call@state", for example "didBecomeActive@active".
    std::vector<std::string> log;
    // Returned from the launch callback; the first test sets it false to see that launch passes
    // the answer through.
    bool launchAnswer = true;

    void note(Application& app, const std::string& what) {
        log.push_back(what + "@" + stateName(app.applicationState()));
    }

    bool applicationDidFinishLaunchingWithOptions(Application& app, const kit::Dict& options) override {
        // Logs the "k" option, so launching with {"k","v"} records "launch:v".
        note(app, "launch:" + options["k"].stringValue());
        return launchAnswer;
    }
    bool applicationOpenURL(Application& app, const kit::URL& url, const std::string& source,
                            const kit::Value&) override {
        note(app, "open:" + url.absoluteString() + " from " + source);
        return true;
    }
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application& app,
                                                                     const kit::Data& token) override {
        note(app, "token:" + std::to_string(token.size()));
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(Application& app,
                                                                     const kit::Error& error) override {
        note(app, "fail:" + error.description);
    }
    void applicationDidReceiveRemoteNotification(Application& app, const kit::Dict& info) override {
        // Reads the nested aps then alert entry, so {"aps":{"alert":"hi"}} logs "push:hi".
        note(app, "push:" + info["aps"]["alert"].stringValue());
    }
    void applicationWillResignActive(Application& app) override { note(app, "willResignActive"); }
    void applicationDidEnterBackground(Application& app) override { note(app, "didEnterBackground"); }
    void applicationWillEnterForeground(Application& app) override { note(app, "willEnterForeground"); }
    void applicationDidBecomeActive(Application& app) override { note(app, "didBecomeActive"); }
    void applicationWillTerminate(Application& app) override { note(app, "willTerminate"); }
};

class ApplicationTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        // The singleton outlives each test, so reset runs before the hook is installed to drop
        // anything left by an earlier test.
        app.reset();
        // Collects exit statuses instead of ending the process; one test clears the hook to reach
        // the run-loop path.
        app.onExit = [this](int status) { exits.push_back(status); };
    }
    void TearDown() override {
        app.reset();
        SandboxTest::TearDown();
    }
    // The log is emptied after launch, so tests that use this helper see only the calls that
    // follow launching.
    std::shared_ptr<RecordingDelegate> launch() {
        auto delegate = std::make_shared<RecordingDelegate>();
        app.launch(delegate);
        delegate->log.clear();
        return delegate;
    }

    // This is a reference to the process-wide instance, which is why SetUp and TearDown both reset
    // it.
    Application& app = Application::shared();
    std::vector<int> exits;
};

TEST_F(ApplicationTest, LaunchFinishesWhileInactiveThenBecomesActive) {
    auto delegate = std::make_shared<RecordingDelegate>();
    delegate->launchAnswer = false;
    // launch returns the delegate's false answer, yet the app still goes on to become active.
    EXPECT_FALSE(app.launch(delegate, kit::Dict{{"k", "v"}}));
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"launch:v@inactive", "didBecomeActive@active"}));
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
}

TEST_F(ApplicationTest, LifeCycleMomentsComeInThePlatformsOrder) {
    auto delegate = launch();
    app.enterBackground();
    // Repeating a transition into the state it is already in adds nothing: the expected log has
    // one willResignActive and didEnterBackground pair for each real change.
    app.enterBackground();  // already there
    app.enterForeground();
    app.enterForeground();  // already active
    app.enterBackground();
    // Terminating from the background logs willTerminate in that state and passes status 0 to the
    // hook.
    app.terminate();
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"willResignActive@active", "didEnterBackground@background",
                                                       "willEnterForeground@inactive", "didBecomeActive@active",
                                                       "willResignActive@active", "didEnterBackground@background",
                                                       "willTerminate@background"}));
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_EQ(app.exitStatus(), 0);
}

TEST_F(ApplicationTest, OpenURLRoutesBySchemeAndRecordsWhatLeavesTheApp) {
    auto delegate = launch();
    // Own schemes match without regard to case, as the "FB123" row shows.
    app.setURLSchemes({"tavelin", "fb123"});
    app.setInstalledSchemes({"instagram"});
    struct Case {
        const char* url;
        bool opens;
        bool browser;
        bool store;
        bool opened;
    };
    // Columns: the openURL result, then whether one entry was added to browserURLs, storeURLs and
    // openedURLs. An App Store https link counts as both browser and store, while itms-apps counts
    // as store only. Own schemes open but are not recorded as opened. A scheme that is neither
    // built in nor installed fails and records nothing.
    const Case cases[] = {
        {"http://example.com/a", true, true, false, true},
        {"https://itunes.apple.com/jp/app/id1", true, true, true, true},
        {"itms-apps://itunes.apple.com/app/id1", true, false, true, true},
        {"tel:0312345678", true, false, false, true},
        {"mailto:a@b.cd", true, false, false, true},
        {"instagram://app", true, false, false, true},
        {"line://msg/text/hi", false, false, false, false},
        {"tavelin://icon_detail?id=12", true, false, false, false},
        {"FB123://authorize", true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Sizes are taken before each call, so a row checks only its own additions; each bool adds
        // 0 or 1.
        const auto before = std::make_tuple(app.browserURLs().size(), app.storeURLs().size(), app.openedURLs().size());
        EXPECT_EQ(app.openURL(*kit::URL::parse(c.url)), c.opens);
        EXPECT_EQ(app.browserURLs().size(), std::get<0>(before) + c.browser);
        EXPECT_EQ(app.storeURLs().size(), std::get<1>(before) + c.store);
        EXPECT_EQ(app.openedURLs().size(), std::get<2>(before) + c.opened);
    }
    EXPECT_EQ(app.browserURLs().back(), "https://itunes.apple.com/jp/app/id1");

    // URLs with the app's own schemes reach the delegate only on a later turn, in table order and
    // with the state active.
    EXPECT_TRUE(delegate->log.empty()) << "the own schemes come back on a later turn";
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"open:tavelin://icon_detail?id=12 from app.tavelin@active",
                                                       "open:FB123://authorize from app.tavelin@active"}));
}

TEST_F(ApplicationTest, CanOpenURLKnowsTheBuiltInOwnAndInstalledSchemes) {
    app.setURLSchemes({"tavelin"});
    app.setInstalledSchemes({"line"});
    // Built-in schemes, the app's own and installed ones are all openable; "LINE" matches the
    // installed "line" regardless of case.
    for (const char* url : {"http://a.b", "https://a.b", "tel:1", "mailto:a@b.c", "sms:1", "tavelin://x", "LINE://msg"})
        EXPECT_TRUE(app.canOpenURL(*kit::URL::parse(url))) << url;
    for (const char* url : {"instagram://app", "fb1://x"}) EXPECT_FALSE(app.canOpenURL(*kit::URL::parse(url))) << url;
    // A default-constructed URL is neither openable nor opened.
    EXPECT_FALSE(app.canOpenURL(kit::URL()));
    EXPECT_FALSE(app.openURL(kit::URL()));
}

TEST_F(ApplicationTest, IncomingURLReachesTheDelegateAtOnce) {
    auto delegate = launch();
    // Unlike openURL with an own scheme, deliverURL calls the delegate before returning, with the
    // given source.
    EXPECT_TRUE(app.deliverURL(*kit::URL::parse("tavelin://starting?key=k"), "com.example.other"));
    EXPECT_EQ(delegate->log, std::vector<std::string>{"open:tavelin://starting?key=k from com.example.other@active"});
}

TEST_F(ApplicationTest, PushRegistrationAnswersOnALaterTurn) {
    auto delegate = launch();
    // The permitted types act as a mask: asking for alert and sound while only alert and badge are
    // permitted enables alert alone.
    app.setPermittedRemoteNotificationTypes(kit::RemoteNotificationTypeAlert | kit::RemoteNotificationTypeBadge);
    app.registerForRemoteNotificationTypes(kit::RemoteNotificationTypeAlert | kit::RemoteNotificationTypeSound);
    EXPECT_EQ(app.enabledRemoteNotificationTypes(), kit::RemoteNotificationTypeAlert);
    // The token callback is queued and not sent during registration.
    EXPECT_TRUE(delegate->log.empty());
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(delegate->log, std::vector<std::string>{"token:32@active"});

    delegate->log.clear();
    // Once an error is set, the next registration reports it on a later turn and the log records
    // its description.
    app.setRemoteNotificationRegistrationError(kit::Error{"push", 3010, "no simulator"});
    app.registerForRemoteNotificationTypes(kit::RemoteNotificationTypeAlert);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(delegate->log, std::vector<std::string>{"fail:no simulator@active"});
}

TEST_F(ApplicationTest, RemotePayloadArrivesWithTheStateOfThatMoment) {
    auto delegate = launch();
    const kit::Dict payload{{"aps", kit::Dict{{"alert", "hi"}}}};
    app.deliverRemoteNotification(payload);
    app.enterBackground();
    delegate->log.clear();
    // The first delivery's active entry was cleared, so only the background delivery remains in
    // the log.
    app.deliverRemoteNotification(payload);
    EXPECT_EQ(delegate->log, std::vector<std::string>{"push:hi@background"});
}

TEST_F(ApplicationTest, ExpiringBackgroundTasksRunTheirHandlersAndEndThem) {
    std::vector<std::string> expired;
    kit::BackgroundTaskIdentifier first = kit::kInvalidBackgroundTask;
    // The handler captures first by reference, so it ends the identifier assigned here, not the
    // invalid initial value.
    first = app.beginBackgroundTask([&] {
        expired.push_back("first");
        app.endBackgroundTask(first);
    });
    const auto second = app.beginBackgroundTask([&] { expired.push_back("second"); });
    // This task is ended before expiry, so its handler never runs.
    const auto ended = app.beginBackgroundTask([&] { expired.push_back("ended"); });
    EXPECT_NE(first, kit::kInvalidBackgroundTask);
    EXPECT_NE(first, second);
    app.endBackgroundTask(ended);
    // Ending kInvalidBackgroundTask changes nothing, and the count stays at 2.
    app.endBackgroundTask(kit::kInvalidBackgroundTask);  // harmless
    EXPECT_EQ(app.backgroundTaskCount(), 2u);

    // Expiry runs the remaining handlers in begin order and leaves no task, even though the second
    // handler never ends its own task.
    app.expireBackgroundTasks();
    EXPECT_EQ(expired, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(app.backgroundTaskCount(), 0u);

    // Without multitasking support, beginBackgroundTask refuses and returns
    // kInvalidBackgroundTask.
    kit::Device::current().multitaskingSupported = false;
    EXPECT_EQ(app.beginBackgroundTask([] {}), kit::kInvalidBackgroundTask);
}

TEST_F(ApplicationTest, ExitGoesToTheHookOrElseStopsTheMainLoop) {
    // With a hook set, exit hands the status to it.
    app.exit(2);
    EXPECT_EQ(exits, std::vector<int>{2});

    app.onExit = nullptr;
    // With no hook, exit stops the main loop; posting the call lets run() start before it is
    // stopped.
    kit::RunLoop::main().post([this] { app.exit(3); });
    kit::RunLoop::main().run();  // returns because exit stopped it
    EXPECT_EQ(app.exitStatus(), 3);
}

TEST_F(ApplicationTest, StatusBarAndIndicatorAreRecordedAndResetClearsAll) {
    app.setStatusBarHidden(true, true);
    app.setStatusBarStyle(kit::StatusBarStyle::BlackTranslucent);
    app.setNetworkActivityIndicatorVisible(true);
    app.cancelAllLocalNotifications();
    EXPECT_TRUE(app.isStatusBarHidden());
    EXPECT_EQ(app.statusBarStyle(), kit::StatusBarStyle::BlackTranslucent);
    EXPECT_TRUE(app.isNetworkActivityIndicatorVisible());
    // Each cancelAllLocalNotifications call adds one to this count.
    EXPECT_EQ(app.localNotificationCancellations(), 1);
    // reset returns the settings checked below to their defaults and drops the delegate.
    app.reset();
    EXPECT_FALSE(app.isStatusBarHidden());
    EXPECT_FALSE(app.isNetworkActivityIndicatorVisible());
    EXPECT_EQ(app.localNotificationCancellations(), 0);
    EXPECT_EQ(app.delegate(), nullptr);
}

}  // namespace
