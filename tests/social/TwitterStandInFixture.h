#pragma once
// A test against the Twitter stand-in: the application's Twitter host points at it, its test
// certificate is trusted, and signing in can be done as a person would on its authorize page.
#include <memory>
#include <string>

#include "TwitterStandIn.h"
#include "support/SandboxFixture.h"

#include "ui/NavigationController.h"
#include "ui/Window.h"

class SA_OAuthTwitterEngine;

namespace socialtest {

class TwitterStandInTest : public support::SandboxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Allows the engine's request token on the stand-in's page; false when there is none to allow.
    bool allowOnPage(const SA_OAuthTwitterEngine& engine) const;
    // Fetches a request token, allows it and exchanges it with the account's PIN.
    void signIn(SA_OAuthTwitterEngine& engine) const;
    // Runs the main loop until `count` requests of the engine have ended.
    static void runUntilFinished(const std::size_t& finished, std::size_t count);

    std::unique_ptr<twitter_standin::TwitterStandIn> standIn;
};

// Screens over the stand-in: a key window whose navigation shows `root`, a fresh platform and the
// Twitter manager signed out with no main view.
class TwitterScreenTest : public TwitterStandInTest {
protected:
    void SetUp() override;
    void TearDown() override;
    static std::string alertTitle();  // of the front alert, or ""
    static std::string alertMessage();

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<kit::ViewController> root;
};

}  // namespace socialtest
