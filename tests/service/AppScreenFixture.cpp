/*
 * Gives AppScreenTest its helpers for running the real application against the local service.
 * SetUp resets the platform and opens the store once the base fixture has started the service, and
 * TearDown clears the interceptor, the app, the platform and the store before handing back. Only
 * one URLConnection interceptor is held at a time, and rewriteResults is built on holdBack. The
 * screen helpers reach the Top tab through the AppDelegate made by launch, so launch or show must
 * come first. The alert and dialog helpers read whatever the platform shows at the moment.
 */
#include "AppScreenFixture.h"

#include "foundation/URLConnection.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/AppSettings.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Find.h"
#include "driver/Reset.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Json.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"
#include "services/FacebookDialog.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/Window.h"

namespace servicetest {

void AppScreenTest::SetUp() {
    LocalServiceTest::SetUp();
    kit::driver::resetPlatform();
    store = openStore();
    ASSERT_TRUE(store);
}

// The interceptor is cleared and the app released before the platform reset, so neither carries
// over into the next test.
void AppScreenTest::TearDown() {
    kit::URLConnection::setInterceptor(nullptr);
    app.reset();
    kit::driver::resetPlatform();
    store.reset();
    LocalServiceTest::TearDown();
}

// Each call replaces any earlier interceptor, so only one path end is held back at a time.
// Requests whose path does not match get a plan left default-constructed.
void AppScreenTest::holdBack(std::string pathEnd, double delay, std::function<kit::Data(kit::Data)> rewrite) {
    kit::URLConnection::setInterceptor([pathEnd = std::move(pathEnd), delay,
                                        rewrite = std::move(rewrite)](const kit::URLRequest& request) {
        kit::URLConnection::Interception plan;
        if (request.url.path().ends_with(pathEnd)) {
            plan.delay = delay;
            plan.rewriteBody = rewrite;
        }
        return plan;
    });
}

// The counter is shared by the caller and the lambda. It is raised after each matching reply, so
// the first reply is given index 0.
std::shared_ptr<int> AppScreenTest::rewriteResults(std::string pathEnd,
                                                   std::function<void(kit::Dict& result, int index)> rewrite) {
    auto replies = std::make_shared<int>(0);
    holdBack(std::move(pathEnd), 0, [replies, rewrite = std::move(rewrite)](kit::Data body) {
        kit::Value reply = kit::json::parse(kit::stringFromData(body));
        // A body that is not a JSON object, or whose result is not a dict, goes back as the JSON
        // writer prints it, unchanged in content but still counted.
        if (kit::Dict* envelope = reply.asDict()) {
            kit::Value result = (*envelope)["result"];
            if (kit::Dict* fields = result.asDict()) {
                rewrite(*fields, *replies);
                // The result was copied out of the envelope, so the changed copy must be set back
                // for the rewrite to show.
                envelope->set("result", std::move(result));
            }
        }
        ++*replies;
        return kit::dataFromString(kit::json::write(reply));
    });
    return replies;
}

void AppScreenTest::logIn(int userID) {
    signIn(userID);
    kit::UserDefaults::standard().setBool(true, "Login_Status");
}

// Once app exists, later calls do nothing, including those made by show, and any guidesRead passed
// to them is ignored. Login_Status is read before launching and written back afterwards, so a
// test's logIn survives whatever the launch run writes.
void AppScreenTest::launch(std::initializer_list<const char*> guidesRead) {
    if (app) return;
    auto& defaults = kit::UserDefaults::standard();
    const bool loggedIn = defaults.boolForKey("Login_Status");
    defaults.setBool(true, "FirstNavigationRead");
    for (const char* guide : guidesRead) defaults.setBool(true, guide);
    app = AppDelegate::create();
    kit::Application::shared().launch(app);
    EXPECT_TRUE(kit::driver::runUntilIdle());
    defaults.setBool(loggedIn, "Login_Status");
}

void AppScreenTest::show(const std::shared_ptr<kit::ViewController>& screen) {
    launch();
    navigation()->pushViewController(screen, false);
    EXPECT_TRUE(kit::driver::runUntilIdle());
}

std::shared_ptr<kit::NavigationController> AppScreenTest::navigation() const {
    // Needs a launched app. at(0) throws when there are no tabs, and the cast gives null if tab 0
    // is not a NavigationController.
    return std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers().at(0));
}

std::shared_ptr<kit::ViewController> AppScreenTest::front() const { return navigation()->topViewController(); }

void AppScreenTest::serviceReachable(bool reachable) {
    AppSettings::shared().set("api_base_url", reachable ? server->baseURL() : "http://127.0.0.1:1");
}

std::string AppScreenTest::alertTitle() {
    auto alerts = kit::AlertView::shownAlerts();
    // back() is the alert shown most recently.
    return alerts.empty() ? "" : alerts.back()->title();
}

std::string AppScreenTest::alertMessage() {
    auto alerts = kit::AlertView::shownAlerts();
    return alerts.empty() ? "" : alerts.back()->message();
}

void AppScreenTest::dismissAlerts() {
    // Keeps pressing the first button while any alert shows, and stops as soon as a press fails,
    // so it cannot spin on an alert that will not close.
    while (!kit::AlertView::shownAlerts().empty())
        if (!kit::driver::pressAlertButton(0)) break;
}

kit::Dict AppScreenTest::shownFeedDialog() {
    const auto window = kit::Window::keyWindow();
    const auto root = window ? window->rootViewController() : nullptr;
    const auto dialog =
        std::dynamic_pointer_cast<kit::FacebookDialog>(root ? root->presentedViewController() : nullptr);
    kit::Dict parameters;
    if (!dialog) return parameters;
    // Splits the query on '&' and '='. For example, "a=1&b=x%20y" gives a → "1" and b → "x y". A
    // pair with no '=' becomes a key with an empty value, and a value that fails to unescape
    // becomes "". On the last pair there is no '&', so min keeps the slice at the end and ends the
    // loop.
    std::string_view rest = dialog->page().query();
    while (!rest.empty()) {
        const auto pair = rest.substr(0, rest.find('&'));
        const auto equals = pair.find('=');
        const auto value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        parameters.set(std::string(pair.substr(0, equals)), kit::percentUnescape(value).value_or(""));
        rest = rest.substr(std::min(rest.size(), pair.size() + 1));
    }
    return parameters;
}

std::shared_ptr<AttentionView> AppScreenTest::errorPanel() const {
    for (const auto& view : app->window()->subviews())
        if (view->tag() == kErrorPanelTag) return std::dynamic_pointer_cast<AttentionView>(view);
    return nullptr;
}

bool AppScreenTest::closeFeedDialog() {
    // The && means no wait happens when the Close tap fails.
    return kit::driver::tap(kit::driver::byText("Close")) && kit::driver::wait(1);
}

}  // namespace servicetest
