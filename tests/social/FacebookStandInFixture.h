#pragma once
// Tests against the Facebook stand-in: the dialog and Graph bases point at it, its certificate is
// trusted, the application hands the "fb" links to the Facebook manager, and a key window shows a
// screen that writes down the manager's callbacks (the manager's main view).
#include <memory>
#include <string>
#include <vector>

#include "FacebookStandIn.h"
#include "social/FacebookManager.h"
#include "social/SocialTokens.h"
#include "support/SandboxFixture.h"
#include "ui/Application.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace socialtest {

// Hands the links other applications open to the Facebook manager, as the application does.
class FacebookReturnLinks final : public kit::ApplicationDelegate {
public:
    bool applicationOpenURL(kit::Application&, const kit::URL& url, const std::string&, const kit::Value&) override;
};

// A screen that writes down every Facebook callback, in order; a link call with the account id
// stored when it came.
class FacebookCalledBack final : public kit::ViewController, public SNSAccountCallbacks {
public:
    std::vector<std::string> heard;
    void SucusessAddFacebookAccount() override {
        heard.push_back("SucusessAddFacebookAccount " + social_tokens::storedText("facebook_account_id"));
    }
    void setMyname(const std::string& name) override { heard.push_back("setMyname " + name); }
    void FacebookLoginSucess() override { heard.push_back("FacebookLoginSucess"); }
    void GoSecondStep() override { heard.push_back("GoSecondStep"); }
    void FacebookLoginFailed() override { heard.push_back("FacebookLoginFailed"); }
};

class FacebookScreenTest : public support::SandboxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sign-in in the browser, then until idle; false when the visit did not reach the application.
    bool signInInBrowser();
    static std::string alertMessage();  // of the front alert, or ""
    static std::size_t alertCount();
    // The address the browser was last asked to open, or "".
    static std::string lastBrowserURL();

    FacebookManager& manager = FacebookManager::sharedManager();
    std::unique_ptr<facebook_standin::FacebookStandIn> standIn;
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<FacebookCalledBack> screen;
};

}  // namespace socialtest
