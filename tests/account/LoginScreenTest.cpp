/*
 * Checks the login screen, opened from the toolbar or on a tab. Login works by mail address and
 * password, with Return moving between the fields, or by Twitter, Facebook and Tencent Weibo,
 * whose sign-ins the test answers. It follows what a login stores in the user defaults and the
 * connection, which social sessions a refusal or a failed connection ends, and where the alert's
 * OK leads. It also checks the busy overlay, the keyboard bar and the alert over the keyboard. The
 * Login fixture adds a mail login helper and a way to sign every network in first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "AccountScreenFixture.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/UVNavigationController.h"
#include "ui/TabBar.h"
#include "ui/TabBarItem.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"
#include "services/ServiceLog.h"
#include "social/FacebookManager.h"
#include "social/SA_OAuthTwitterController.h"
#include "social/SocialSignIn.h"
#include "social/SocialTokens.h"
#include "social/TCWeiboManager.h"
#include "TwitterKeptSignIn.h"
#include "social/TwitterManager.h"
#include "ui/AlertView.h"
#include "ui/FirstResponder.h"
#include "ui/ScreenDrawing.h"
#include "ui/Toolbar.h"
#include "support/PixelRange.h"
#include "support/SocialSessions.h"

namespace accounttest {
namespace {

using Kind = SNSSignInAnswer::Kind;

class Login : public AccountScreenTest {
protected:
    void mailLogin(const std::shared_ptr<LoginViewController>& login, const std::string& mail,
                   const std::string& password) {
        // Each field is typed into through the driver, and the Login button is tapped by its
        // title, which waits until idle, so the reply is already handled on return.
        typeInto(login->mailField(), mail);
        typeInto(login->passwordField(), password);
        tapTitled("Login");
    }
    // Login_Status in the standard defaults is the flag a login sets and these tests read as
    // logged in.
    static bool loggedIn() { return kit::UserDefaults::standard().boolForKey("Login_Status"); }
    bool toolbarHidden() const { return app->loginToolbar()->isHidden(); }
    static void signInEverywhere() {
        servicetest::signInTwitterFromKeptReply();
        support::setFacebookSessionValid(true);
        support::setTencentWeiboSessionValid(true);
    }
};

TEST_F(Login, AMailLoginStoresTheSessionBeforeOkThenReturnsToTheRootWithoutTheToolbar) {
    auto login = openFromToolbar();
    ASSERT_TRUE(login);
    mailLogin(login, "demo@tavelin.test", "demo1234");

    // The session is checked while the welcome alert is still up, so it is stored before OK is
    // pressed.
    ASSERT_EQ(alertMessage(), "Welcome to Tavelin!");
    auto& defaults = kit::UserDefaults::standard();
    EXPECT_TRUE(defaults.boolForKey("Login_Status"));
    EXPECT_TRUE(defaults.boolForKey("isNeedMypageReload"));
    EXPECT_EQ(UVConnection::instance().getUserID(), 1);
    // The user ID is kept in the defaults as a string.
    EXPECT_EQ(defaults.stringForKey("User_ID"), "1");
    EXPECT_FALSE(UVConnection::instance().getToken().empty());

    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
    kit::driver::runUntilIdle();
    // OK returns the root navigation to its first screen, hides the login toolbar and enables
    // every tab item.
    EXPECT_EQ(rootNavigation()->viewControllers().size(), 1u);
    EXPECT_TRUE(toolbarHidden());
    for (const auto& item : app->tabBarController()->tabBar()->items()) EXPECT_TRUE(item->isEnabled());
}

TEST_F(Login, AnEmptyFieldIsRefusedAndNothingIsSent) {
    struct Case {
        const char* mail;
        const char* password;
    };
    // Each case opens its own login screen and pops it at the end, so the next starts again from
    // the root.
    for (const Case c : {Case{"", "demo1234"}, Case{"demo@tavelin.test", ""}, Case{"", ""}}) {
        SCOPED_TRACE(std::string("mail '") + c.mail + "', password '" + c.password + "'");
        auto login = openFromToolbar();
        mailLogin(login, c.mail, c.password);
        EXPECT_EQ(alertMessage(), "Required items need to be entered.");
        ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
        kit::driver::runUntilIdle();
        EXPECT_FALSE(loggedIn());
        EXPECT_EQ(rootNavigation()->topViewController(), login);
        // No request went out, so the busy overlay stays hidden.
        EXPECT_TRUE(login->loadView_()->isHidden());
        rootNavigation()->popViewController(false);
        kit::driver::runUntilIdle();
    }
}

TEST_F(Login, ReturnMovesToThePasswordThenSendsWithoutTheBusyOverlay) {
    auto login = openFromToolbar();
    typeInto(login->mailField(), "demo@tavelin.test");
    ASSERT_TRUE(kit::driver::pressReturn());
    // Return in the mail field hands the editing to the password field.
    EXPECT_TRUE(login->passwordField()->isEditing());
    ASSERT_TRUE(kit::driver::type("demo1234"));
    ASSERT_TRUE(kit::driver::pressReturn());
    // Checked right after Return sends, before the run loop turns: the overlay is not shown for
    // this way of sending.
    EXPECT_TRUE(login->loadView_()->isHidden());
    kit::driver::runUntilIdle();
    EXPECT_EQ(alertMessage(), "Welcome to Tavelin!");
    EXPECT_TRUE(loggedIn());
}

TEST_F(Login, ARefusalSignsTwitterAndFacebookOutButNotTencentWeibo) {
    // Twitter, Facebook and Tencent Weibo are signed in first, so the refusal's effect on each can
    // be seen.
    signInEverywhere();
    auto login = openFromToolbar();
    mailLogin(login, "demo@tavelin.test", "wrong");
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "The mail address or the password is not correct.");
    EXPECT_FALSE(loggedIn());
    EXPECT_FALSE(TwitterManager::sharedManager().isAuthorized());
    EXPECT_FALSE(FacebookManager::sharedManager().isSessionValid());
    EXPECT_TRUE(TCWeiboManager::sharedManager().isSessionValid());
}

// The refusal's alert, shown with the password field still holding the keyboard, lies above the
// keyboard: its OK is drawn, not covered by the keyboard's block.
TEST_F(Login, ARefusalShownWithTheKeyboardUpLiesAboveTheKeyboard) {
    auto login = openFromToolbar();
    mailLogin(login, "demo@tavelin.test", "wrong");
    ASSERT_EQ(alertMessage(), "The mail address or the password is not correct.");
    ASSERT_TRUE(kit::FirstResponder::isKeyboardVisible());
    const auto alert = kit::AlertView::shownAlerts().back();
    // The OK button's frame is taken into window coordinates to compare it with the keyboard's
    // frame.
    const kit::Rect ok = alert->convertRectToWindow(alert->buttonFrame(0));
    const kit::Rect keyboard = kit::FirstResponder::keyboardFrame();
    EXPECT_LE(ok.maxY(), keyboard.y());
    // The button's lowest band, inside its border, shows its dark fill, not the keyboard's light grey.
    const kit::Rect band(ok.x() + 10, ok.maxY() - 6, ok.width() - 20, 4);
    const int keyboardGreen = 203;
    // The second value greenRange gives for the band must be below the keyboard's green, so the
    // band is not the keyboard's colour.
    EXPECT_LT(support::greenRange(*kit::drawScreen(1), band).second, keyboardGreen);
    EXPECT_TRUE(kit::driver::pressAlertButton("OK"));
}

TEST_F(Login, AFailedConnectionSignsNothingOut) {
    signInEverywhere();
    auto login = openFromToolbar();
    // With the server gone the request fails, and a failed connection keeps every social session.
    server.reset();
    mailLogin(login, "demo@tavelin.test", "demo1234");
    EXPECT_EQ(alertTitle(), "Connection failed.");
    // The failure is told by the title alone; the message is empty.
    EXPECT_EQ(alertMessage(), "");
    EXPECT_FALSE(loggedIn());
    EXPECT_TRUE(TwitterManager::sharedManager().isAuthorized());
    EXPECT_TRUE(FacebookManager::sharedManager().isSessionValid());
}

// One social sign-in: the button tapped, the answer the network gives, the user the login should
// end as, and the alert it should show, empty when none.
struct SocialCase {
    const char* network;
    const char* button;
    SNSSignInAnswer answer;
    int userID;  // 0: no login
    const char* alert;
};

void PrintTo(const SocialCase& c, std::ostream* out) {
    // Indexed by the answer kind's integer value, so the names follow the kinds' order: success,
    // failure, cancel.
    static const char* const kKinds[] = {"succeeds", "fails", "is cancelled"};
    *out << c.network << " " << kKinds[static_cast<int>(c.answer.kind)] << " as '" << c.answer.id << "'";
}

class SocialLogin : public Login, public testing::WithParamInterface<SocialCase> {};

TEST_P(SocialLogin, TheSignInEndsInTheLoginOrLeavesTheScreen) {
    const SocialCase& c = GetParam();
    auto login = openFromToolbar();
    tapTitled(c.button);
    // Tapping the button shows the busy overlay and records the network as the login type before
    // any answer.
    EXPECT_FALSE(login->loadView_()->isHidden());
    EXPECT_EQ(login->loginType(), c.network);
    ASSERT_TRUE(answerSignIn(c.network, c.answer));
    kit::driver::runUntilIdle();
    EXPECT_EQ(alertMessage(), c.alert);
    EXPECT_EQ(UVConnection::instance().getUserID(), c.userID);
    EXPECT_EQ(loggedIn(), c.userID != 0);
    // With no login the overlay must be hidden or faded out.
    if (c.userID == 0) EXPECT_TRUE(login->loadView_()->isHidden() || login->loadView_()->alpha() == 0);
}

// "TwitterSucceedsAs1001", "TencentIsCancelled".
std::string socialCaseName(const testing::TestParamInfo<SocialCase>& info) {
    // The network's first letter is upper-cased and the ID is added only when the answer has one:
    // a Facebook failure is "FacebookFails".
    static const char* const kKinds[] = {"Succeeds", "Fails", "IsCancelled"};
    std::string name = info.param.network;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const std::string& id = info.param.answer.id;
    return name + kKinds[static_cast<int>(info.param.answer.kind)] + (id.empty() ? "" : "As" + id);
}

// A Twitter ID the service has no user for is refused as unregistered. Facebook gives the same
// message for a failure and a cancel, and a cancelled Twitter or Tencent sign-in shows no alert.
INSTANTIATE_TEST_SUITE_P(
    Ways, SocialLogin,
    testing::Values(
        SocialCase{"twitter", "Login with Twitter", {Kind::Success, "1001", "demo_tw", "key"}, 1,
                   "Welcome to Tavelin!"},
        SocialCase{"twitter", "Login with Twitter", {.kind = Kind::Failure}, 0, "Twitter authentication failed."},
        SocialCase{"twitter", "Login with Twitter", {.kind = Kind::Cancel}, 0, ""},
        SocialCase{"twitter", "Login with Twitter", {Kind::Success, "999", "nobody", "key"}, 0,
                   "This account is not registered."},
        SocialCase{"facebook", "Login with Facebook", {Kind::Success, "2001", "Aki", "fb-token"}, 2,
                   "Welcome to Tavelin!"},
        SocialCase{"facebook", "Login with Facebook", {.kind = Kind::Failure}, 0,
                   "Failed to connection, or connection was canceled in the middle."},
        SocialCase{"facebook", "Login with Facebook", {.kind = Kind::Cancel}, 0,
                   "Failed to connection, or connection was canceled in the middle."},
        SocialCase{"tencent", "Login with Tencent Weibo", {Kind::Success, "3001", "ben_qq", "qq-token"}, 3,
                   "Welcome to Tavelin!"},
        SocialCase{"tencent", "Login with Tencent Weibo", {.kind = Kind::Failure}, 0, "100"},
        SocialCase{"tencent", "Login with Tencent Weibo", {.kind = Kind::Cancel}, 0, ""}),
    socialCaseName);

TEST_F(Login, TheTwitterWayStoresTheNameAndKeepsTokensOutOfTheDefaults) {
    auto login = openFromToolbar();
    tapTitled("Login with Twitter");
    ASSERT_TRUE(answerSignIn("twitter", {Kind::Success, "1001", "demo_tw", ""}));
    kit::driver::runUntilIdle();
    ASSERT_TRUE(loggedIn());  // the service refuses a Twitter login without both keys
    auto& defaults = kit::UserDefaults::standard();
    EXPECT_EQ(defaults.stringForKey("twitter_account_name"), "demo_tw");
    EXPECT_EQ(defaults.stringForKey("twitter_account_id"), "1001");
    const auto key = TwitterManager::sharedManager().getTokenKey();
    const auto secret = TwitterManager::sharedManager().getTokenSecret();
    // The token key and secret are read back from the manager and must be in the social token
    // store, the secret inside the auth data.
    ASSERT_FALSE(key.empty() || secret.empty());
    EXPECT_EQ(social_tokens::read(social_tokens::kTwitterTokenKey), key);
    EXPECT_NE(social_tokens::read(social_tokens::kTwitterAuthData).find(secret), std::string::npos);
    // Synchronizing writes the defaults to the preferences file, which is then searched as raw
    // bytes: the name is there, the key, secret and auth data are not.
    defaults.synchronize();
    std::ifstream file(kit::Sandbox::current().preferences() / "app.tavelin.plist", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("demo_tw"), std::string::npos);
    EXPECT_EQ(text.str().find(key), std::string::npos);
    EXPECT_EQ(text.str().find(secret), std::string::npos);
    EXPECT_EQ(text.str().find("authData"), std::string::npos);
}

TEST_F(Login, AnEarlierSignInSendsAtOnceForFacebookAndTencentButTwitterStartsAgain) {
    auto& defaults = kit::UserDefaults::standard();
    auto login = openFromToolbar();
    // Authorizing and answering before the screen's tap leaves a finished Facebook sign-in, so the
    // tap logs in at once without starting another.
    FacebookManager::sharedManager().authorize();  // signed in earlier, with no screen waiting
    ASSERT_TRUE(answerSignIn("facebook", {Kind::Success, "2001", "Aki", ""}));
    tapTitled("Login with Facebook");
    EXPECT_FALSE(FacebookManager::sharedManager().isSigningIn());
    EXPECT_EQ(UVConnection::instance().getUserID(), 2);
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
    kit::driver::runUntilIdle();

    // Logged out, then Tencent Weibo's account ID, token and valid session are put in place as an
    // earlier sign-in would leave them.
    UVConnection::instance().logout();
    defaults.setString("3001", "tencent_account_id");
    social_tokens::write(social_tokens::kTencentToken, "qq");
    social->tencent->standIn.grant("3001", "ben_qq", "qq");
    support::setTencentWeiboSessionValid(true);
    login = openFromToolbar();
    tapTitled("Login with Tencent Weibo");
    EXPECT_FALSE(TCWeiboManager::sharedManager().isSigningIn());
    EXPECT_EQ(UVConnection::instance().getUserID(), 3);
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
    kit::driver::runUntilIdle();

    // Twitter starts over even with a kept sign-in: after the tap it is not authorized and the
    // OAuth screen is presented.
    servicetest::signInTwitterFromKeptReply();
    login = openFromToolbar();
    tapTitled("Login with Twitter");
    EXPECT_FALSE(TwitterManager::sharedManager().isAuthorized());
    EXPECT_TRUE(std::dynamic_pointer_cast<SA_OAuthTwitterController>(login->presentedViewController()));
}

TEST_F(Login, AFacebookLoginAsksForTheFriendsList) {
    auto login = openFromToolbar();
    tapTitled("Login with Facebook");
    ASSERT_TRUE(answerSignIn("facebook", {Kind::Success, "2001", "Aki", "fb"}));
    kit::driver::runUntilIdle();
    ASSERT_TRUE(loggedIn());
    // The friends list is asked for once, and the manager no longer holds a main view afterwards.
    EXPECT_EQ(facebookRequests("/me/friends"), 1);
    EXPECT_FALSE(FacebookManager::sharedManager().mainView());
}

TEST_F(Login, OkPopsToTheFirstScreenOfTheBackClassOrStaysWhenNoneIsThere) {
    launch();
    // Two waiting screens are stacked and the login asks to return to that class: OK pops to the
    // first of them, not the nearer one.
    auto waiting = std::make_shared<WaitingScreen>();
    show(waiting);
    show(std::make_shared<WaitingScreen>());
    auto login = openOnTab(screenClass<WaitingScreen>());
    mailLogin(login, "demo@tavelin.test", "demo1234");
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
    kit::driver::runUntilIdle();
    EXPECT_EQ(front(), waiting);
    EXPECT_TRUE(toolbarHidden());

    UVConnection::instance().logout();
    app->NotConnectTabMenu(false);
    // No screen of this class is on the stack, so OK leaves the login screen in front.
    login = openOnTab(screenClass<SA_OAuthTwitterController>());
    mailLogin(login, "demo@tavelin.test", "demo1234");
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
    kit::driver::runUntilIdle();
    EXPECT_EQ(front(), login);
    EXPECT_TRUE(toolbarHidden());
    EXPECT_TRUE(app->tabBarController()->tabBar()->items().front()->isEnabled());
}

TEST_F(Login, AReplyAfterTheScreenHasGoneStillLogsIn) {
    launch();
    auto waiting = std::make_shared<WaitingScreen>();
    show(waiting);
    auto login = openOnTab(screenClass<WaitingScreen>());
    typeInto(login->mailField(), "demo@tavelin.test");
    typeInto(login->passwordField(), "demo1234");
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Login")));
    // The screen is popped and released after the tap but before the reply is handled.
    navigation()->popViewController(false);
    login.reset();
    kit::driver::runUntilIdle();
    EXPECT_TRUE(loggedIn());
    ASSERT_EQ(alertMessage(), "Welcome to Tavelin!");
    // A fresh waiting screen is pushed; with the login screen gone, OK pops nothing.
    show(std::make_shared<WaitingScreen>());
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
    kit::driver::runUntilIdle();
    EXPECT_NE(front(), waiting);  // nothing popped
    EXPECT_TRUE(toolbarHidden());
}

TEST_F(Login, ASignInThatAnotherScreenTookOverEndsTheFormsWaitOnItsReturn) {
    auto login = openFromToolbar();
    tapTitled("Login with Facebook");
    ASSERT_FALSE(login->loadView_()->isHidden());
    rootNavigation()->pushViewController(std::make_shared<WaitingScreen>(), false);
    rootNavigation()->popViewController(false);
    kit::driver::runUntilIdle();
    EXPECT_FALSE(login->loadView_()->isHidden());  // its own sign-in still waits for the person

    // A second login screen takes Facebook's sign-in over and it fails; a second later the first
    // form's overlay is hidden.
    takeOverFacebookSignIn(LoginViewController::create(), "Login with Facebook");
    kit::driver::wait(1);
    EXPECT_TRUE(login->loadView_()->isHidden());
}

TEST_F(Login, TheKeyboardBarAndFieldsAreSetUp) {
    auto login = openFromToolbar();
    EXPECT_TRUE(login->passwordField()->isSecureTextEntry());
    const auto bar = login->mailField()->inputAccessoryView();
    ASSERT_TRUE(bar);
    // Both fields share one keyboard bar, 320 by 40, holding a single view at 250, 5, 60 wide and
    // 35 high.
    EXPECT_EQ(bar, login->passwordField()->inputAccessoryView());
    EXPECT_EQ(bar->frame(), kit::Rect(0, 0, 320, 40));
    ASSERT_EQ(bar->subviews().size(), 1u);
    EXPECT_EQ(bar->subviews()[0]->frame(), kit::Rect(250, 5, 60, 35));
}

}  // namespace
}  // namespace accounttest
