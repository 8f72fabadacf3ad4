/*
 * Drives the login screens for tests: each test gets its own social network objects, handed to the
 * application. The helpers open a login screen from the toolbar or on a tab, then type and tap
 * through the UI driver. The run loop goes idle after each step, so later checks see a settled
 * screen.
 */
#include "AccountScreenFixture.h"

#include <gtest/gtest.h>

#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "social/FacebookManager.h"

namespace accounttest {

void AccountScreenTest::SetUp() {
    AppScreenTest::SetUp();
    social = std::make_unique<servicetest::SocialStandIns>();
    useSocialNetworks(social->networks());
}

// The social managers are reset before the base tear-down, and the networks they were given are
// released only after it.
void AccountScreenTest::TearDown() {
    resetSocialManagers();
    AppScreenTest::TearDown();
    social.reset();
}

std::shared_ptr<LoginViewController> AccountScreenTest::openFromToolbar() {
    launch();
    app->dispLoginView();
    EXPECT_TRUE(kit::driver::runUntilIdle());
    // Null if the top controller is not a login screen.
    return std::dynamic_pointer_cast<LoginViewController>(rootNavigation()->topViewController());
}

std::shared_ptr<LoginViewController> AccountScreenTest::openOnTab(ScreenClass backClass) {
    auto login = LoginViewController::create();
    login->setBackClass(std::move(backClass));
    show(login);
    return login;
}

void AccountScreenTest::typeInto(const std::shared_ptr<kit::TextField>& field, const std::string& text) {
    ASSERT_TRUE(kit::driver::type(kit::driver::Element(field), text));
}

void AccountScreenTest::tapTitled(const std::string& title) {
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText(title))) << title;
    kit::driver::runUntilIdle();
}

void AccountScreenTest::takeOverFacebookSignIn(const std::shared_ptr<kit::ViewController>& other,
                                               const std::string& button) {
    rootNavigation()->pushViewController(other, false);
    kit::driver::runUntilIdle();
    tapTitled(button);
    // The pushed screen must now own Facebook's sign-in; the failure answer's alert is dismissed
    // before the pop.
    ASSERT_EQ(FacebookManager::sharedManager().mainView(), other);
    ASSERT_TRUE(answerSignIn("facebook", {.kind = SNSSignInAnswer::Kind::Failure}));
    dismissAlerts();
    rootNavigation()->popViewController(false);
    kit::driver::runUntilIdle();
}

}  // namespace accounttest
