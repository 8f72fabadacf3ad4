#include "AppScreenFixture.h"

#include <gtest/gtest.h>

#include "core/AppSettings.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Reset.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "ui/AlertView.h"
#include "ui/Application.h"

namespace servicetest {

void AppScreenTest::SetUp() {
    LocalServiceTest::SetUp();
    kit::driver::resetPlatform();
    store = openStore();
    ASSERT_TRUE(store);
}

void AppScreenTest::TearDown() {
    app.reset();
    kit::driver::resetPlatform();
    store.reset();
    LocalServiceTest::TearDown();
}

void AppScreenTest::logIn(int userID) {
    signIn(userID);
    kit::UserDefaults::standard().setBool(true, "Login_Status");
}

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
    return std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers().at(0));
}

std::shared_ptr<kit::ViewController> AppScreenTest::front() const { return navigation()->topViewController(); }

void AppScreenTest::serviceReachable(bool reachable) {
    AppSettings::shared().set("api_base_url", reachable ? server->baseURL() : "http://127.0.0.1:1");
}

std::string AppScreenTest::alertTitle() {
    auto alerts = kit::AlertView::shownAlerts();
    return alerts.empty() ? "" : alerts.back()->title();
}

std::string AppScreenTest::alertMessage() {
    auto alerts = kit::AlertView::shownAlerts();
    return alerts.empty() ? "" : alerts.back()->message();
}

void AppScreenTest::dismissAlerts() {
    while (!kit::AlertView::shownAlerts().empty())
        if (!kit::driver::pressAlertButton(0)) break;
}

}  // namespace servicetest
