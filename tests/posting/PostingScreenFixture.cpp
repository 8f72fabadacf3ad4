/*
 * Defines the screen-test helpers that PostingScreenTest names through an alias. SetUp resets the
 * platform and opens the local service's store; show launches the application on first use and
 * pushes each screen onto the first tab's navigation. front, alertTitle, alertMessage and
 * dismissAlerts read and clear what the tests assert on.
 */
#include "PostingScreenFixture.h"

#include <gtest/gtest.h>

#include "core/ui/UVNavigationController.h"
#include "driver/Reset.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "ui/AlertView.h"
#include "ui/Application.h"

namespace postingtest {

void PostingScreenTest::SetUp() {
    LocalServiceTest::SetUp();
    kit::driver::resetPlatform();
    // The store is opened after the base SetUp, so the data folder it lives in is set up first.
    store = service::Store::open(dataFolder / "service.sqlite");
    ASSERT_TRUE(store);
}

// Tears down in the reverse order of SetUp, releasing the application before the platform is
// reset.
void PostingScreenTest::TearDown() {
    app.reset();
    kit::driver::resetPlatform();
    store.reset();
    LocalServiceTest::TearDown();
}

void PostingScreenTest::logIn(int userID) {
    // Signs in at the service and sets the login flag that the application reads.
    signIn(userID);
    kit::UserDefaults::standard().setBool(true, "Login_Status");
}

void PostingScreenTest::show(const std::shared_ptr<kit::ViewController>& screen) {
    // The application is launched once per test, on the first screen shown. The login flag is read
    // before launch and written back after it, so launching does not change the state that logIn
    // set.
    if (!app) {
        auto& defaults = kit::UserDefaults::standard();
        const bool loggedIn = defaults.boolForKey("Login_Status");
        defaults.setBool(true, "FirstNavigationRead");
        app = AppDelegate::create();
        kit::Application::shared().launch(app);
        EXPECT_TRUE(kit::driver::runUntilIdle());
        defaults.setBool(loggedIn, "Login_Status");
    }
    navigation()->pushViewController(screen, false);
    EXPECT_TRUE(kit::driver::runUntilIdle());
}

std::shared_ptr<kit::NavigationController> PostingScreenTest::navigation() const {
    // The first tab must hold a navigation controller; at(0) throws if there are no tabs.
    return std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers().at(0));
}

std::shared_ptr<kit::ViewController> PostingScreenTest::front() const { return navigation()->topViewController(); }

std::string PostingScreenTest::alertTitle() {
    auto alerts = kit::AlertView::shownAlerts();
    // Uses the most recent alert and gives an empty string when none is shown.
    return alerts.empty() ? "" : alerts.back()->title();
}

std::string PostingScreenTest::alertMessage() {
    auto alerts = kit::AlertView::shownAlerts();
    return alerts.empty() ? "" : alerts.back()->message();
}

void PostingScreenTest::dismissAlerts() {
    // Presses the first button of each alert until none remain, and stops if a press fails so the
    // loop cannot spin forever.
    while (!kit::AlertView::shownAlerts().empty())
        if (!kit::driver::pressAlertButton(0)) break;
}

}  // namespace postingtest
