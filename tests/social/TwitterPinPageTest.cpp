#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TwitterStandInFixture.h"
#include "core/AppSettings.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "driver/WebPages.h"
#include "social/SA_OAuthTwitterController.h"
#include "social/SocialTokens.h"
#include "social/TwitterManager.h"
#include "ui/Animation.h"
#include "ui/NavigationBar.h"
#include "ui/Pasteboard.h"
#include "ui/Toolbar.h"

namespace {

// Turns each delegate call into one string, appended in call order, so a repeated or late callback
// shows up as an extra entry.
class RecordingScreen final : public kit::ViewController, public SA_OAuthTwitterControllerDelegate {
public:
    std::vector<std::string> heard;
    void OAuthTwitterControllerAuthenticatedWithUsername(SA_OAuthTwitterController&, const std::string& name) override {
        heard.push_back("authenticated " + name);
    }
    void OAuthTwitterControllerFailed(SA_OAuthTwitterController&) override { heard.push_back("failed"); }
    void OAuthTwitterControllerCanceled(SA_OAuthTwitterController&) override { heard.push_back("canceled"); }
};

class TwitterPinPage : public socialtest::TwitterScreenTest {
protected:
    std::shared_ptr<RecordingScreen> screen;
    std::shared_ptr<SA_OAuthTwitterController> page;

    void SetUp() override {
        // Runs the base setup first so the window and navigation exist; the screen is pushed
        // without animation and the loop is run idle, so the screen is on top before any test
        // presents over it.
        TwitterScreenTest::SetUp();
        screen = std::make_shared<RecordingScreen>();
        navigation->pushViewController(screen, false);
        kit::driver::runUntilIdle();
    }
    void TearDown() override {
        page.reset();
        screen.reset();
        TwitterScreenTest::TearDown();
    }
    // The page presented over the screen, its authorize page taken (the first load).
    void present() {
        // With 1 as the last argument, as in every test here except the layout one; ASSERT_TRUE in
        // this void helper returns only from the helper.
        page = SA_OAuthTwitterController::controllerToEnterCredentialsWithTwitterEngine(
            TwitterManager::sharedManager().engine(), screen, 1);
        ASSERT_TRUE(page);
        screen->presentViewController(page, false);
        kit::driver::runUntilIdle();
        // The first load is the authorize page, and it must be taken explicitly; on failure its
        // error is printed. The second idle run lets the page react to the load (the first test
        // checks the scroll script it runs).
        const auto taken = kit::driver::takePage();
        ASSERT_TRUE(taken) << taken.error;
        kit::driver::runUntilIdle();
    }
    // True only while this page is the screen's presented controller, which separates "still up"
    // from "something else or nothing presented".
    bool presented() const { return screen->presentedViewController() == page; }
    // A page without a request token: presented, it loads nothing, ends through "failed" and goes.
    void presentEndingWithoutAToken() {
        // Expects whatever reply was set before construction to leave the page without a request
        // token, which the empty request URL confirms before presentation.
        page = SA_OAuthTwitterController::controllerToEnterCredentialsWithTwitterEngine(
            TwitterManager::sharedManager().engine(), screen, 1);
        ASSERT_TRUE(page);
        // Cleared after construction, so requests made later in the test, such as a following
        // present(), get normal answers.
        standIn->setFault(twitter_standin::Fault::None);
        EXPECT_TRUE(page->webView()->request().url.isEmpty());
        screen->presentViewController(page, false);
        kit::driver::runUntilIdle();
        EXPECT_EQ(screen->heard, std::vector<std::string>{"failed"});
        kit::driver::wait(1.5);
        EXPECT_FALSE(screen->presentedViewController());
    }
    void copy(const std::string& text) {
        // Runs idle after setting the string so that the page's handling of the pasteboard change
        // has finished before the test reads `heard`.
        kit::Pasteboard::general()->setString(text);
        kit::driver::runUntilIdle();
    }
};

TEST_F(TwitterPinPage, AllowingOnThePageSignsInWithThePinShownAndClosesASecondLater) {
    // Submitting "allow" signs in at once and leaves the manager authorized. The page then stays
    // up past 0.9 s and is gone by 1.5 s.
    present();
    // The first load runs exactly one script, which scrolls the page down by 200.
    EXPECT_EQ(page->webView()->evaluatedScripts(), std::vector<std::string>{"window.scrollBy(0,200)"});
    ASSERT_TRUE(kit::driver::submitForm("allow"));
    EXPECT_EQ(screen->heard, std::vector<std::string>{"authenticated " + standIn->account().screenName});
    EXPECT_TRUE(TwitterManager::sharedManager().isAuthorized());
    kit::driver::wait(0.9);
    EXPECT_TRUE(presented());
    kit::driver::wait(0.6);
    EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(TwitterPinPage, RefusingOnThePageFailsAndTheLoadIsRefused) {
    present();
    // Kept to show that the refusal's reply is never loaded: the web view's request still names
    // the authorize page afterwards.
    const auto authorizePage = page->webView()->request().url;
    ASSERT_TRUE(kit::driver::submitForm("cancel"));
    EXPECT_EQ(screen->heard, std::vector<std::string>{"failed"});
    EXPECT_EQ(page->webView()->request().url, authorizePage);
    EXPECT_FALSE(TwitterManager::sharedManager().isAuthorized());
    kit::driver::wait(1.5);
    EXPECT_FALSE(screen->presentedViewController());
}

// The second before the page closes belongs to its closing transition: when the transitions
// under way are run to their end (as the device shell ends each command), the page is gone.
TEST_F(TwitterPinPage, TheClosingSecondEndsWithTheTransitionsUnderWay) {
    // Each answer starts from a signed-out manager. Finishing the animations and running idle
    // closes the page with no timed wait, so the closing delay is part of the transition.
    for (const char* answer : {"allow", "cancel"}) {
        SCOPED_TRACE(answer);
        TwitterManager::sharedManager().logout();
        present();
        ASSERT_TRUE(kit::driver::submitForm(answer));
        ASSERT_TRUE(presented());
        kit::finishAnimations();
        kit::driver::runUntilIdle();
        EXPECT_FALSE(screen->presentedViewController());
    }
}

TEST_F(TwitterPinPage, CancelEndsOnTheNextTurn) {
    // Cancel reports "canceled" straight away, and the page is gone after a single idle run rather
    // than a second later.
    present();
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Cancel")));
    EXPECT_EQ(screen->heard, std::vector<std::string>{"canceled"});
    kit::driver::runUntilIdle();
    EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(TwitterPinPage, OnlyASevenDigitCopyEndsThePage) {
    present();
    copy("481726");
    copy("48172a3");
    EXPECT_TRUE(screen->heard.empty());
    ASSERT_TRUE(allowOnPage(TwitterManager::sharedManager().engine()));  // the person copies the PIN shown
    copy(standIn->account().pin);
    EXPECT_EQ(screen->heard, std::vector<std::string>{"authenticated " + standIn->account().screenName});
}

TEST_F(TwitterPinPage, APinTheExchangeRefusesFailsTheSignInOnce) {
    present();
    ASSERT_TRUE(allowOnPage(TwitterManager::sharedManager().engine()));
    copy("0000000");
    EXPECT_EQ(screen->heard, std::vector<std::string>{"failed"});
    copy(standIn->account().pin);
    EXPECT_EQ(screen->heard, std::vector<std::string>{"failed"});  // the page has ended already
    EXPECT_FALSE(TwitterManager::sharedManager().isAuthorized());
}

TEST_F(TwitterPinPage, AnAccessReplyWithoutAScreenNameOrRepeatingAKeyFailsTheSignInAndKeepsNothing) {
    // The first body lacks screen_name; the second repeats oauth_token, oauth_token_secret and
    // screen_name. Each must fail, leave the manager signed out and store nothing under
    // kTwitterAuthData.
    for (const char* body : {"oauth_token=at-kai&oauth_token_secret=s-kai&user_id=783214",
                             "oauth_token=at-kai&oauth_token_secret=s-kai&user_id=783214&screen_name=kai_tw"
                             "&oauth_token=at-EVIL&oauth_token_secret=s-EVIL&screen_name=evil"}) {
        SCOPED_TRACE(body);
        TwitterManager::sharedManager().logout();
        screen->heard.clear();
        present();
        ASSERT_TRUE(allowOnPage(TwitterManager::sharedManager().engine()));
        // Only the access-token exchange that follows sees this body; the fault is reset after the
        // copy so the next round's token fetch is answered normally.
        standIn->answerWith(body);
        copy(standIn->account().pin);
        standIn->setFault(twitter_standin::Fault::None);
        EXPECT_EQ(screen->heard, std::vector<std::string>{"failed"});
        EXPECT_FALSE(TwitterManager::sharedManager().isAuthorized());
        EXPECT_EQ(social_tokens::read(social_tokens::kTwitterAuthData), "");
        kit::driver::wait(1.5);
        EXPECT_FALSE(screen->presentedViewController());
    }
}

TEST_F(TwitterPinPage, ARequestTokenReplyWithoutASecretEndsThroughDeniedAndTheNextPageAsksAgain) {
    // The request-token reply has no oauth_token_secret, so the first page ends through "failed".
    // The second page fetches afresh and signs in, which shows nothing from the first attempt was
    // kept.
    standIn->answerWith("oauth_token=req-1&oauth_callback_confirmed=true");
    presentEndingWithoutAToken();

    screen->heard.clear();
    present();
    ASSERT_TRUE(kit::driver::submitForm("allow"));
    EXPECT_EQ(screen->heard, std::vector<std::string>{"authenticated " + standIn->account().screenName});
}

TEST_F(TwitterPinPage, AFormlessPageWithoutAPinShowsTheCopyPromptBelowTheBar) {
    present();
    // A link to the authorize URL with an unknown token loads a page that has neither the allow
    // form nor a PIN. The copy prompt bar then sits at y 44, under the bar, and no delegate call
    // is made.
    ASSERT_TRUE(kit::driver::clickLink(TwitterManager::sharedManager().engine().authorizeURL() + "?oauth_token=gone"));
    ASSERT_TRUE(kit::driver::takePage());
    kit::driver::runUntilIdle();
    auto bar = page->pinCopyPromptBar();
    ASSERT_TRUE(bar->superview());
    EXPECT_EQ(bar->frame().origin.y, 44);
    EXPECT_TRUE(screen->heard.empty());
}

TEST_F(TwitterPinPage, ThePinIsFoundTrimmedInEitherElementAndOnlyWhenSevenLong) {
    // Trimmed text counts in an element with id "oauth-pin" or "oauth_pin", even when nested in a
    // code element. Six digits give no PIN, and seven digits outside either element give none.
    present();
    const struct {
        const char* html;
        std::optional<std::string> pin;
    } cases[] = {
        {"<div id=\"oauth-pin\">\n  1234567 \n</div>", "1234567"},
        {"<div id=\"oauth_pin\"><p>Your PIN</p><code> 7654321</code></div>", "7654321"},
        {"<div id=\"oauth-pin\">123456</div>", std::nullopt},
        {"<p>1234567</p>", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        page->webView()->setPageHTML(c.html);
        EXPECT_EQ(page->locateAuthPinInWebView(*page->webView()), c.pin);
    }
}

TEST_F(TwitterPinPage, LayoutFollowsTheOrientation) {
    // Built with 3 as the last argument and never presented: the view is 480 by 288, the bar 32
    // high, and the web view begins under the bar.
    page = SA_OAuthTwitterController::controllerToEnterCredentialsWithTwitterEngine(
        TwitterManager::sharedManager().engine(), screen, 3);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->view()->frame(), kit::Rect(0, 0, 480, 288));
    EXPECT_EQ(page->navigationBar()->frame(), kit::Rect(0, 0, 480, 32));
    EXPECT_EQ(page->webView()->frame(), kit::Rect(0, 32, 480, 288));
    EXPECT_EQ(page->blockerView()->frame().size, (kit::Size{200, 60}));
}

TEST_F(TwitterPinPage, NoPageForAnAuthorizedEngineAndNoTokenEndsThroughDenied) {
    AppSettings::shared().set("twitter_api_host", "127.0.0.1:1");
    presentEndingWithoutAToken();

    AppSettings::shared().set("twitter_api_host", standIn->host());
    TwitterManager::sharedManager().logout();
    signIn(TwitterManager::sharedManager().engine());
    EXPECT_FALSE(SA_OAuthTwitterController::controllerToEnterCredentialsWithTwitterEngine(
        TwitterManager::sharedManager().engine(), screen, 1));
}

}  // namespace
