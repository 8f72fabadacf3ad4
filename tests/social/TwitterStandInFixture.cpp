#include "TwitterStandInFixture.h"

#include "core/AppSettings.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "social/TwitterManager.h"
#include "ui/AlertView.h"
#include "foundation/RunLoop.h"
#include "foundation/URLConnection.h"
#include "social/SA_OAuthTwitterEngine.h"

namespace socialtest {

void TwitterStandInTest::SetUp() {
    support::SandboxTest::SetUp();
    AppSettings::shared().load();
    standIn = std::make_unique<twitter_standin::TwitterStandIn>(AppSettings::shared().value("twitter_consumer_key"),
                                                                AppSettings::shared().value("twitter_consumer_secret"));
    kit::URLConnection::setCAFile(standIn->certificateFile());
    AppSettings::shared().set("twitter_api_host", standIn->host());
}

void TwitterStandInTest::TearDown() {
    support::resetMainLoop();
    kit::URLConnection::setCAFile("");
    AppSettings::shared().load();
    standIn.reset();
    support::SandboxTest::TearDown();
}

bool TwitterStandInTest::allowOnPage(const SA_OAuthTwitterEngine& engine) const {
    // No authorize request means the engine holds no request token, so there is nothing to allow.
    const auto page = engine.authorizeURLRequest();
    if (!page) return false;
    kit::URLRequest allow;
    allow.url = *kit::URL::parse(engine.authorizeURL());
    allow.method = "POST";
    allow.setValue("application/x-www-form-urlencoded", "Content-Type");
    // The authorize request's query carries the request token, and appending the allow button's
    // pair turns it into the form a person's "Authorize app" click would post.
    allow.body = kit::dataFromString(page->url.query() + "&allow=Authorize+app");
    const auto result = kit::URLConnection::sendSynchronousRequest(allow);
    return result.response && kit::stringFromData(result.body).find(standIn->account().pin) != std::string::npos;
}

void TwitterStandInTest::signIn(SA_OAuthTwitterEngine& engine) const {
    // Each step runs synchronously: fetch a request token, allow it, set the PIN, exchange it. A
    // failed ASSERT returns only from this helper.
    engine.requestRequestToken();
    ASSERT_TRUE(allowOnPage(engine));
    engine.setPin(standIn->account().pin);
    engine.requestAccessToken();
    ASSERT_TRUE(engine.isAuthorized());
}

void TwitterScreenTest::SetUp() {
    // The manager is signed out and its main view cleared before the 320 by 480 key window is
    // made, so nothing from an earlier test shows on the new screens.
    TwitterStandInTest::SetUp();
    kit::driver::resetPlatform();
    TwitterManager::sharedManager().logout();
    TwitterManager::sharedManager().setMainView(nullptr);
    root = std::make_shared<kit::ViewController>();
    navigation = kit::NavigationController::create(root);
    window = kit::Window::create(kit::Rect(0, 0, 320, 480));
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    kit::driver::runUntilIdle();
}

void TwitterScreenTest::TearDown() {
    TwitterManager::sharedManager().logout();
    TwitterManager::sharedManager().setMainView(nullptr);
    window.reset();
    navigation.reset();
    root.reset();
    kit::driver::resetPlatform();
    TwitterStandInTest::TearDown();
}

std::string TwitterScreenTest::alertTitle() {
    const auto alerts = kit::AlertView::shownAlerts();
    // back() is the alert shown most recently; "" when none is up.
    return alerts.empty() ? "" : alerts.back()->title();
}

std::string TwitterScreenTest::alertMessage() {
    const auto alerts = kit::AlertView::shownAlerts();
    return alerts.empty() ? "" : alerts.back()->message();
}

void TwitterStandInTest::runUntilFinished(const std::size_t& finished, std::size_t count) {
    // `finished` is taken by reference so the predicate sees a counter that callbacks raise while
    // the loop runs; the test fails if runUntil gives up.
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return finished >= count; }));
}

}  // namespace socialtest
