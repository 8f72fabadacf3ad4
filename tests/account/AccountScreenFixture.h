#pragma once
// The login screens against the local service: the application launched with a guest, the social
// managers signed out and waiting for nothing.
#include <memory>
#include <string>

#include "PostingScreenFixture.h"
#include "FacebookStandIn.h"
#include "TwitterStandIn.h"
#include "account/LoginViewController.h"
#include "core/ui/UVBaseViewController.h"
#include "social/SNSSignInAnswer.h"
#include "support/CertificateBundle.h"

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
    static void resetSocialManagers();
    // Answers the sign-in the network waits for as a person would, then runs until idle: Twitter on
    // its PIN page (a success allows as the answer's id and name, a failure refuses on the page, a
    // cancel is the page's Cancel; then 1.5 s pass, so the page has gone), Facebook in the browser
    // (a success signs in as the answer's id and name, a failure or a cancel comes back with an
    // error), Tencent Weibo through answerSocialSignIn. False when none waits.
    bool answerSignIn(const std::string& network, const SNSSignInAnswer& answer);

    // The requests of that path the Twitter stand-in accepted.
    int twitterRequests(const std::string& path) const;
    // The Graph requests of that path whose token the Facebook stand-in accepted.
    int facebookRequests(const std::string& path) const;

    // Twitter's stand-in, where the application's Twitter host points; its account follows the
    // official one, so no follow offer shows unless a test says otherwise.
    std::unique_ptr<twitter_standin::TwitterStandIn> twitter;
    // Facebook's stand-in, where the dialog and Graph bases point.
    std::unique_ptr<facebook_standin::FacebookStandIn> facebook;
    std::unique_ptr<support::CertificateBundle> certificates;  // of both stand-ins
};

}  // namespace accounttest
