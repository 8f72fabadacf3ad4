#pragma once
// The login screens against the local service: the application launched with a guest, the social
// managers signed out and waiting for nothing.
#include <memory>
#include <string>

#include "PostingScreenFixture.h"
#include "SocialStandIns.h"
#include "account/LoginViewController.h"
#include "core/ui/UVBaseViewController.h"

namespace accounttest {

// A screen a login returns to.
class WaitingScreen final : public UVBaseViewController {};

class AccountScreenTest : public postingtest::PostingScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The login screen as the login toolbar opens it (on the root navigation).
    std::shared_ptr<LoginViewController> openFromToolbar();
    // The login screen pushed on the Top tab by a screen that wants to come back.
    std::shared_ptr<LoginViewController> openOnTab(ScreenClass backClass);
    std::shared_ptr<kit::NavigationController> rootNavigation() const { return app->navigationController(); }

    static void typeInto(const std::shared_ptr<kit::TextField>& field, const std::string& text);
    static void tapTitled(const std::string& title);
    static void resetSocialManagers() { servicetest::SocialStandIns::resetManagers(); }
    // Another screen pushed on the root navigation starts Facebook's sign-in with its `button`,
    // which then fails, and the screen is taken off again.
    void takeOverFacebookSignIn(const std::shared_ptr<kit::ViewController>& other, const std::string& button);
    bool answerSignIn(const std::string& network, const SNSSignInAnswer& answer) {
        return social->answerSignIn(network, answer);
    }
    int twitterRequests(const std::string& path) const { return social->twitterRequests(path); }
    int facebookRequests(const std::string& path) const { return social->facebookRequests(path); }

    std::unique_ptr<servicetest::SocialStandIns> social;
};

}  // namespace accounttest
