/*
 * Tests of the password reissue screen reached from the login screen, driven through taps and
 * alerts against the local service. The fixture's open() builds the stack of a plain waiting
 * screen, the login screen and the reissue screen, and keeps the login screen in `login`. The
 * tests can then check that every way out of the reissue screen returns to that login screen
 * rather than the root. The address checks run before any request and the service's answer comes
 * back as an alert. A reply that arrives after the screen was left shows nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AccountScreenFixture.h"
#include "account/PasswordRetransmissionViewController.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "ui/ScrollView.h"

namespace accounttest {
namespace {

class PasswordReissue : public AccountScreenTest {
protected:
    // Top tab: a screen, the login screen, the reissue screen.
    std::shared_ptr<PasswordRetransmissionViewController> open() {
        show(std::make_shared<WaitingScreen>());
        // openOnTab returns the login screen it opened; it is kept so the tests can compare
        // front() with it.
        login = openOnTab(screenClass<WaitingScreen>());
        tapTitled("Forgot your password?");
        auto reissue = std::dynamic_pointer_cast<PasswordRetransmissionViewController>(front());
        // EXPECT, not ASSERT, because this helper returns a value; callers assert the pointer
        // themselves.
        EXPECT_TRUE(reissue);
        return reissue;
    }
    std::shared_ptr<LoginViewController> login;
};

TEST_F(PasswordReissue, AnAddressIsCheckedThenSentAsTyped) {
    struct Case {
        const char* address;
        const char* title;
        const char* message;
    };
    // Addresses are sent as typed: a leading or trailing space fails the format check instead of
    // being trimmed. An unknown address gets the service's refusal, and an upper-case one the
    // confirmation.
    const Case cases[] = {
        {"", "Error", "Required items need to be entered."},
        {"demo@tavelin", "Error", "Email-address format is not correct"},
        {" demo@tavelin.test", "Error", "Email-address format is not correct"},
        {"demo@tavelin.test ", "Error", "Email-address format is not correct"},
        {"nobody@tavelin.test", "Error", "This mail address is not registered."},
        // The service knows an address whatever the case of its letters.
        {"DEMO@tavelin.test", "We sent you a mail to your e-mail address for renewing your password.",
         "Please follow the instructions in the email to recover your password."},
    };
    auto reissue = open();
    ASSERT_TRUE(reissue);
    EXPECT_EQ(reissue->title(), "Reissuing password");
    EXPECT_TRUE(reissue->checkView()->isHidden());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("address '") + c.address + "'");
        reissue->mailField()->setText(c.address);
        tapTitled("Send");
        EXPECT_EQ(alertTitle(), c.title);
        EXPECT_EQ(alertMessage(), c.message);
        // Button 0 closes each alert; on the final confirmation it also pops the reissue screen.
        ASSERT_TRUE(kit::driver::pressAlertButton(0));
        kit::driver::runUntilIdle();
    }
    EXPECT_EQ(front(), login);  // the confirmation popped one screen
}

TEST_F(PasswordReissue, BackGoesToTheLoginScreenNotTheRoot) {
    auto reissue = open();
    tapTitled("Back to login");
    EXPECT_EQ(front(), login);
}

TEST_F(PasswordReissue, AReplyAfterLeavingIsDropped) {
    auto reissue = open();
    reissue->mailField()->setText("demo@tavelin.test");
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Send")));
    // The screen is popped right after the tap, before runUntilIdle lets the reply in, so the late
    // reply must raise no alert.
    navigation()->popViewController(false);
    kit::driver::runUntilIdle();
    EXPECT_EQ(alertTitle(), "");
}

// The keyboard leaves with the login screen, which comes back with its form at the top.
TEST_F(PasswordReissue, TheLoginFormComesBackAtItsTop) {
    const struct {
        const char* name;
        std::function<void(PasswordRetransmissionViewController&)> goBack;
    } ways[] = {
        {"back to login", [](PasswordRetransmissionViewController&) { tapTitled("Back to login"); }},
        {"mail sent",
         [](PasswordRetransmissionViewController& reissue) {
             reissue.mailField()->setText("demo@tavelin.test");
             tapTitled("Send");
             ASSERT_TRUE(kit::driver::pressAlertButton(0));
             kit::driver::runUntilIdle();
         }},
    };
    show(std::make_shared<WaitingScreen>());
    login = openOnTab(screenClass<WaitingScreen>());
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        typeInto(login->mailField(), "demo@tavelin.test");
        typeInto(login->passwordField(), "demo");
        // While the password field is edited, the form is scrolled so that the field's top sits at
        // the offset.
        ASSERT_EQ(login->scrollView()->contentOffset().y, login->passwordField()->frame().y());
        tapTitled("Forgot your password?");
        auto reissue = frontAs<PasswordRetransmissionViewController>();
        ASSERT_TRUE(reissue);
        // Both ways back are checked against the same login screen, whose fields are typed again
        // in each round.
        way.goBack(*reissue);
        ASSERT_EQ(front(), login);
        EXPECT_EQ(login->scrollView()->contentOffset().y, 0);
        EXPECT_FALSE(login->passwordField()->isEditing());
    }
}

}  // namespace
}  // namespace accounttest
