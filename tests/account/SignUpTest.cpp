// Signing up from the login toolbar against the local service: the start screen, the mail and the
// three social ways, through the profile step to the recommended users.
#include <gtest/gtest.h>

#include <algorithm>

#include "AccountScreenFixture.h"
#include "account/MemberRegistrationFirstViewController.h"
#include "account/MemberRegistrationSecondViewController.h"
#include "account/TavelinAccountRegistViewController.h"
#include "community/RecommenUserPageViewController.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/URLConnection.h"
#include "foundation/UserDefaults.h"
#include "services/ServiceLog.h"
#include "social/FacebookManager.h"
#include "social/SocialSignIn.h"
#include "social/TCWeiboManager.h"
#include "TwitterKeptSignIn.h"
#include "social/TwitterManager.h"
#include "support/PixelRange.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ScreenDrawing.h"
#include "ui/ScrollView.h"
#include "ui/Toolbar.h"
#include "support/SocialSessions.h"

namespace accounttest {
namespace {

using Kind = SNSSignInAnswer::Kind;

// These are picker rows, not stored values: the mail test expects row kFemale to be stored as
// gender_status 2 and row kJapan as country "JP", and the social test expects row kOthers as
// country "0".
constexpr int kFemale = 2;
constexpr int kJapan = 15;   // "JP"
constexpr int kOthers = 38;  // "0"

// The helpers drive the sign-up screens through the root navigation and read the outcome from the
// standard user defaults and the test's store.
class SignUp : public AccountScreenTest {
protected:
    // The start as the login toolbar's sign-up button opens it.
    std::shared_ptr<MemberRegistrationFirstViewController> openStart() {
        launch();
        app->dispRegistView();
        // Running until idle lets the requested screen reach the top of the root navigation before
        // the cast; a null result means some other screen is on top.
        kit::driver::runUntilIdle();
        return std::dynamic_pointer_cast<MemberRegistrationFirstViewController>(rootNavigation()->topViewController());
    }
    // The root navigation's current top screen, cast to Screen; it is null when the top is of
    // another type, which the tests catch with ASSERT_TRUE before using it.
    template <class Screen>
    std::shared_ptr<Screen> top() const {
        return std::dynamic_pointer_cast<Screen>(rootNavigation()->topViewController());
    }
    // Chooses a gender and a country row through the pickers and their OK buttons.
    static void chooseProfile(MemberRegistrationSecondViewController& second, int gender, int country) {
        tapTitled("Gender");
        // The row is picked in component 0, between the title tap that opens the picker and the OK
        // tap that closes it, so the two pickers are handled one after the other.
        second.genderPicker()->pick(gender, 0);
        tapTitled("OK");
        tapTitled("Country");
        second.countryPicker()->pick(country, 0);
        tapTitled("OK");
    }
    static bool loggedIn() { return kit::UserDefaults::standard().boolForKey("Login_Status"); }
    kit::Dict profileOf(long long user) {
        // Both columns come back as one dictionary, so a test can compare gender and country in a
        // single EXPECT_EQ.
        return store->queryRow("SELECT gender_status, country FROM profiles WHERE user_id = ?", {user});
    }
    // After the last step: logged in, back at the root with the recommended users over it.
    void expectSignedUpAndFollowing() {
        EXPECT_TRUE(loggedIn());
        // The saved User_ID is a string, so the connection's numeric id goes through to_string
        // first; the two must agree on who signed up.
        EXPECT_EQ(kit::UserDefaults::standard().stringForKey("User_ID"),
                  std::to_string(UVConnection::instance().getUserID()));
        // The tests clear this flag just before the last tap, so this checks that the sign-up left
        // it unset.
        EXPECT_FALSE(kit::UserDefaults::standard().boolForKey("isNeedMypageReload"));
        // Only the root stays on the stack, because the recommended users come as a presented
        // navigation rather than a push.
        EXPECT_EQ(rootNavigation()->viewControllers().size(), 1u);
        auto presented = std::dynamic_pointer_cast<kit::NavigationController>(rootNavigation()->presentedViewController());
        // ASSERT rather than EXPECT, because the next lines dereference the presented navigation.
        ASSERT_TRUE(presented);
        auto recommend = std::dynamic_pointer_cast<RecommenUserPageViewController>(presented->topViewController());
        ASSERT_TRUE(recommend);
        EXPECT_EQ(recommend->title(), "Let's follow");
        EXPECT_EQ(recommend->isFrom(), "top");
        // A non-empty list shows the recommended users were actually loaded, not just that their
        // screen opened.
        EXPECT_GT(recommend->users().size(), 0u);
    }
};

TEST_F(SignUp, AGuestSignsUpByMailAndEndsLoggedInWithTheRecommendedUsers) {
    auto start = openStart();
    ASSERT_TRUE(start);
    // While the start is up the login toolbar is hidden, and the terms cover the form until Agree
    // is tapped.
    EXPECT_TRUE(app->loginToolbar()->isHidden());
    EXPECT_FALSE(start->ruleView()->isHidden());
    tapTitled("Agree");
    tapTitled("Sign up with Tavelin account");
    auto regist = top<TavelinAccountRegistViewController>();
    ASSERT_TRUE(regist);
    EXPECT_EQ(regist->type(), "new");
    typeInto(regist->mailField(), "gina@tavelin.test");
    typeInto(regist->passwordField(), "secret1");
    typeInto(regist->passCheckField(), "secret1");
    // The password and its check are typed identically before Next, so the form goes on to the
    // second step.
    tapTitled("Next");

    auto second = top<MemberRegistrationSecondViewController>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->sns_type(), "tavelin");
    // The second step carries the mail and password forward as its registration data instead of
    // creating the account at once, which is why the user is still logged out.
    EXPECT_EQ(second->RegistrationData(), (kit::Dict{{"mailaddress", "gina@tavelin.test"}, {"password", "secret1"}}));
    EXPECT_FALSE(loggedIn());
    // Cleared here so that expectSignedUpAndFollowing can tell whether the sign-up raised it.
    kit::UserDefaults::standard().setBool(false, "isNeedMypageReload");
    typeInto(second->nameField(), "Gina");
    chooseProfile(*second, kFemale, kJapan);
    tapTitled("Sign up");
    // The success alert is up and the login is already recorded before OK is pressed; pressing OK
    // then leads on to the recommended users.
    EXPECT_EQ(alertTitle(), "Sign up successful!");
    EXPECT_TRUE(loggedIn());
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
    kit::driver::runUntilIdle();
    expectSignedUpAndFollowing();
    // Picker row kFemale ends up as gender_status 2 and row kJapan as "JP" in the new user's
    // profiles row.
    EXPECT_EQ(profileOf(UVConnection::instance().getUserID()), (kit::Dict{{"gender_status", 2}, {"country", "JP"}}));
}

// Describes one social sign-up way: the network key used by answerSignIn and the store, the start
// button's title, the alert expected after a successful sign-in, and an id the sample data already
// links to a user.
struct SocialWay {
    const char* network;
    const char* button;
    const char* cooperated;
    const char* usedID;  // linked to a sample user
};
// The social test builds each fresh id from the entry's index here, so these ids depend on the
// order of the entries.
constexpr SocialWay kWays[] = {
    {"facebook", "Sign up with Facebook", "You succeeded in cooperating with Facebook.", "2001"},
    {"twitter", "Sign up with Twitter", "You succeeded in cooperating with Twitter.", "1001"},
    {"tencent", "Sign up with Tencent Weibo", "You succeeded in cooperating with Tencent Weibo.", "3001"},
};

TEST_F(SignUp, EachSocialWaySignsUpThroughTheCheckAndTheProfileStep) {
    // All three ways run in one fixture, so each pass ends by dismissing, logging out and
    // resetting the social managers, leaving the next pass at a fresh start.
    for (const SocialWay& way : kWays) {
        SCOPED_TRACE(way.network);
        auto start = openStart();
        ASSERT_TRUE(start);
        // The terms only show until they are accepted once, so only the first pass finds them.
        if (!start->ruleView()->isHidden()) tapTitled("Agree");
        kit::UserDefaults::standard().setBool(false, "isNeedMypageReload");
        tapTitled(way.button);
        // This is "95" followed by the entry's index, so facebook gets "950", twitter "951" and
        // tencent "952", none of them among the used ids.
        const std::string id = std::string("95") + std::to_string(static_cast<int>(&way - kWays));
        // A successful answer carrying the name "Hana", which the profile step is expected to
        // prefill.
        ASSERT_TRUE(answerSignIn(way.network, {Kind::Success, id, "Hana", "token"}));
        kit::driver::runUntilIdle();

        auto second = top<MemberRegistrationSecondViewController>();
        ASSERT_TRUE(second);
        EXPECT_EQ(second->sns_type(), way.network);
        EXPECT_EQ(alertTitle(), way.cooperated);
        // The cooperation alert has to go before the profile form can be used.
        dismissAlerts();
        EXPECT_EQ(second->nameField()->text(), "Hana");
        // Gender row 0 and country row kOthers are expected back as gender_status 0 and country
        // "0".
        chooseProfile(*second, 0, kOthers);
        // The log is cleared just before the tap, so whatever it records afterwards comes from
        // this sign-up.
        kit::ServiceLog::reset();
        tapTitled("Sign up");
        // Twitter differs here: no success alert shows and exactly one friendship lookup goes out,
        // so the test goes straight to the end checks.
        if (std::string_view(way.network) == "twitter") {
            EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
            EXPECT_EQ(twitterRequests("/1.1/friendships/show.json"), 1);  // isFollowed
        } else {
            EXPECT_EQ(alertTitle(), "Sign up successful!");
            ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
            kit::driver::runUntilIdle();
        }
        expectSignedUpAndFollowing();
        const long long user = UVConnection::instance().getUserID();
        EXPECT_EQ(profileOf(user), (kit::Dict{{"gender_status", 0}, {"country", "0"}}));
        // The new user is linked in the store to exactly the network and id that the sign-in
        // answered with.
        EXPECT_EQ(store->queryRow("SELECT user_id FROM social_accounts WHERE network = ? AND sns_id = ?",
                                  {way.network, id})["user_id"],
                  kit::Value(user));
        // The presented users are dismissed and the user logged out, so the next way starts as a
        // guest.
        rootNavigation()->dismissViewController(false);
        UVConnection::instance().logout();
        resetSocialManagers();
    }
}

bool signedIn(std::string_view network) {
    // Each manager reports sign-in its own way: Twitter by authorisation, Facebook and Tencent
    // Weibo by a valid session; any name other than twitter or facebook is read as Tencent Weibo.
    if (network == "twitter") return TwitterManager::sharedManager().isAuthorized();
    if (network == "facebook") return FacebookManager::sharedManager().isSessionValid();
    return TCWeiboManager::sharedManager().isSessionValid();
}

TEST_F(SignUp, AnAccountAlreadyUsedSignsOutExactlyTheNetworkTested) {
    for (const SocialWay& way : kWays) {
        SCOPED_TRACE(way.network);
        auto start = openStart();
        ASSERT_TRUE(start);
        if (!start->ruleView()->isHidden()) tapTitled("Agree");
        // All three networks are signed in before the tap, so the loop below can show which one
        // the used-account error signs out.
        servicetest::signInTwitterFromKeptReply();
        support::setFacebookSessionValid(true);
        support::setTencentWeiboSessionValid(true);
        tapTitled(way.button);
        // Answers with an id a sample user already has, so the account check reports it as used.
        ASSERT_TRUE(answerSignIn(way.network, {Kind::Success, way.usedID, "Used", "token"}));
        kit::driver::runUntilIdle();
        EXPECT_EQ(alertTitle(), "Error");
        EXPECT_EQ(alertMessage(), "This sns account has already been used.");
        dismissAlerts();
        // The flow stays on the start, the very same object as before the tap.
        EXPECT_EQ(top<MemberRegistrationFirstViewController>(), start);
        for (const char* network : {"twitter", "facebook", "tencent"})
            EXPECT_EQ(signedIn(network), network != std::string_view(way.network)) << network;
        rootNavigation()->popToRootViewController(false);
        resetSocialManagers();
    }
}

TEST_F(SignUp, AFailedOrCancelledSignInLowersTheOverlayAndSendsNoCheck) {
    for (const SocialWay& way : kWays) {
        // Both unsuccessful kinds for each of the three ways, six passes in all.
        for (const Kind kind : {Kind::Failure, Kind::Cancel}) {
            SCOPED_TRACE(std::string(way.network) + (kind == Kind::Failure ? " fails" : " is cancelled"));
            auto start = openStart();
            ASSERT_TRUE(start);
            if (!start->ruleView()->isHidden()) tapTitled("Agree");
            tapTitled(way.button);
            // The overlay goes up as soon as the button is tapped, before any answer arrives.
            EXPECT_FALSE(start->loadView_()->isHidden());
            // Only the kind is set; the designated initializer leaves the id, name and token at
            // their defaults.
            ASSERT_TRUE(answerSignIn(way.network, {.kind = kind}));
            kit::driver::runUntilIdle();
            dismissAlerts();
            // The overlay is only expected down after 1.1 s, not immediately after the answer.
            kit::driver::wait(1.1);
            EXPECT_TRUE(start->loadView_()->isHidden());
            EXPECT_FALSE(signedIn(way.network));
            EXPECT_EQ(top<MemberRegistrationFirstViewController>(), start);
            rootNavigation()->popToRootViewController(false);
            resetSocialManagers();
        }
    }
}

TEST_F(SignUp, AFailedCheckSignsOutFacebookAndTwitterButNotTencentWeibo) {
    auto start = openStart();
    ASSERT_TRUE(start);
    tapTitled("Agree");
    servicetest::signInTwitterFromKeptReply();
    support::setFacebookSessionValid(true);
    tapTitled("Sign up with Tencent Weibo");
    // The service goes down after the tap but before the answer, so the sign-in itself succeeds
    // and only the account check fails.
    serviceReachable(false);
    ASSERT_TRUE(answerSignIn("tencent", {Kind::Success, "9601", "Ivy", "token"}));
    kit::driver::runUntilIdle();
    EXPECT_EQ(alertTitle(), "Connection failed.");
    EXPECT_FALSE(signedIn("twitter"));
    EXPECT_FALSE(signedIn("facebook"));
    // Tencent Weibo, the way that was tried, stays signed in while the other two are signed out.
    EXPECT_TRUE(signedIn("tencent"));
    kit::driver::wait(1.1);
    EXPECT_TRUE(start->loadView_()->isHidden());
}

// A check whose answer came while another screen covered the start is sent again when the start
// is back: its overlay goes with the answer and the profile step follows.
TEST_F(SignUp, ACheckAnsweredWhileTheStartWasCoveredIsSentAgainOnItsReturn) {
    // The account check's reply is held back, so it arrives only after another screen has been
    // pushed over the start.
    holdBack("/account/check", 3);
    auto start = openStart();
    ASSERT_TRUE(start);
    tapTitled("Agree");
    tapTitled("Sign up with Tencent Weibo");
    ASSERT_TRUE(answerSignIn("tencent", {Kind::Success, "9602", "Ivy", "token"}));
    kit::driver::runUntilIdle();
    dismissAlerts();
    // A plain screen covers the start before the held reply comes in.
    rootNavigation()->pushViewController(std::make_shared<kit::ViewController>(), false);
    ASSERT_TRUE(kit::driver::wait(4));  // the check is answered while the start is covered
    // The overlay goes down with the answer even though the start is covered.
    EXPECT_TRUE(start->loadView_()->isHidden());
    // The interceptor is removed, so the check that is sent again goes through without being held.
    kit::URLConnection::setInterceptor(nullptr);
    // Popping back to the start makes it send the check again; running until idle brings the reply
    // and the profile step.
    rootNavigation()->popViewController(false);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    auto second = top<MemberRegistrationSecondViewController>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->sns_type(), "tencent");
    EXPECT_TRUE(start->loadView_()->isHidden());
}

// A sign-in that another screen started meanwhile answers there: the start ends its wait on its
// return.
TEST_F(SignUp, ASignInThatAnotherScreenTookOverEndsTheStartsWaitOnItsReturn) {
    auto start = openStart();
    ASSERT_TRUE(start);
    tapTitled("Agree");
    tapTitled("Sign up with Facebook");
    ASSERT_FALSE(start->loadView_()->isHidden());
    // A second start instance begins its own Facebook sign-in, taking it over from this one.
    takeOverFacebookSignIn(MemberRegistrationFirstViewController::create(), "Sign up with Facebook");
    kit::driver::wait(1);
    // Within a second the original start lowers its overlay, even though it never got an answer.
    EXPECT_TRUE(start->loadView_()->isHidden());
}

TEST_F(SignUp, FacebookSignedInBeforeStartsAFreshSignIn) {
    auto start = openStart();
    ASSERT_TRUE(start);
    tapTitled("Agree");
    // An already valid Facebook session is not reused: the tap signs it out, begins a new sign-in,
    // and the overlay stays up while it waits.
    support::setFacebookSessionValid(true);
    tapTitled("Sign up with Facebook");
    EXPECT_FALSE(signedIn("facebook"));
    EXPECT_TRUE(FacebookManager::sharedManager().isSigningIn());
    EXPECT_FALSE(start->loadView_()->isHidden());
}

TEST_F(SignUp, TheTermsCoverTheFormUntilAcceptedOnceAndTakeTheirHeightByLanguageAndSystem) {
    const struct {
        const char* language;
        const char* system;
        double height;
    } cases[] = {{"ja", "4.3", 6850}, {"ja", "6.1", 6300}, {"en", "6.1", 8700}, {"en", "4.3", 7600}, {"ko", "5.0", 8700}};
    auto& device = kit::Device::current();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.system);
        // These device settings are changed in place and carry over to the later passes and to the
        // final openings below.
        device.preferredLanguages = {c.language};
        device.systemVersion = c.system;
        auto start = openStart();
        ASSERT_TRUE(start);
        EXPECT_FALSE(start->ruleView()->isHidden());
        // The back view and the scroller's content share the same size.
        EXPECT_EQ(start->ruleBackView()->frame().size, (kit::Size{229, c.height}));
        EXPECT_EQ(start->ruleScrollView()->contentSize(), (kit::Size{229, c.height}));
        // The accept button and the terms' scroller lie whole on the screen.
        const auto agree = kit::driver::findView<kit::Button>(kit::driver::byText("Agree"));
        ASSERT_TRUE(agree);
        // 568 is taken as the screen's bottom: Agree must end above it, and the scroller must end
        // above Agree's top.
        EXPECT_LE(agree->convertRectToWindow(agree->bounds()).maxY(), 568);
        EXPECT_LE(start->ruleScrollView()->convertRectToWindow(start->ruleScrollView()->bounds()).maxY(),
                  agree->convertRectToWindow(agree->bounds()).y());
        // The terms are never accepted inside the loop, so every pass starts with them showing.
        rootNavigation()->popToRootViewController(false);
        kit::driver::runUntilIdle();
    }
    openStart();
    tapTitled("Agree");
    // Accepting once sets FirstRegistPageRead, and from then on an opening of the start finds the
    // terms hidden.
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("FirstRegistPageRead"));
    rootNavigation()->popToRootViewController(false);
    EXPECT_TRUE(openStart()->ruleView()->isHidden());
}

// The terms are a text of their own, shown whole in their label: their last line shows once the
// scroller brings it out, the area keeping the height it is given.
TEST_F(SignUp, TheTermsShowWholeInTheirArea) {
    kit::Device::current().preferredLanguages = {"en"};
    kit::Device::current().systemVersion = "6.1";
    auto start = openStart();
    ASSERT_TRUE(start);
    const auto& label = start->ruleLabel();
    const std::string& terms = label->text();
    // The text has to begin with its title line.
    EXPECT_TRUE(terms.starts_with("Terms of use of Tavelin\n")) << terms;
    EXPECT_GE(std::count(terms.begin(), terms.end(), '\n'), 10) << "paragraphs under the title";
    // The shown text equals the full text, so the label truncates nothing.
    EXPECT_EQ(label->shownText(), terms);
    EXPECT_FALSE(label->isHidden());
    // The label ends within its back view's height, so no line falls outside the area.
    EXPECT_LE(label->frame().maxY(), start->ruleBackView()->bounds().height());
    EXPECT_EQ(start->ruleScrollView()->contentSize(), (kit::Size{229, 8700}));

    const auto scroller = start->ruleScrollView();
    // Scrolls so that the label's last 30 points sit at the top of the scroller's area in the
    // window.
    scroller->setContentOffset({0, label->frame().maxY() - 30});
    const kit::Rect area = scroller->convertRectToWindow(scroller->bounds());
    const auto screen = kit::drawScreen(1);
    // The screen is drawn at scale 1, and greenRange's first value over that 30-point strip must
    // stay under 100; the next test applies the same measure to the top 40 points.
    EXPECT_LT(support::greenRange(*screen, {area.x(), area.y(), area.width(), 30}).first, 100) << "the last line";
}

// The terms' first line is on the first screen, at the top of the scroller, whatever the area's height.
TEST_F(SignUp, TheTermsTextStartsAtTheTopOfItsArea) {
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        kit::Device::current().preferredLanguages = {language};
        kit::Device::current().systemVersion = "6.1";
        auto start = openStart();
        ASSERT_TRUE(start);
        // At zero offset, the strip checked is the top of the scroller as it is placed in the
        // window.
        const kit::Rect area = start->ruleScrollView()->convertRectToWindow(start->ruleScrollView()->bounds());
        const auto screen = kit::drawScreen(1);
        EXPECT_LT(support::greenRange(*screen, {area.x(), area.y(), area.width(), 40}).first, 100);
        // The start is popped and the loop run until idle, so the next language gets a fresh
        // start.
        rootNavigation()->popToRootViewController(false);
        kit::driver::runUntilIdle();
    }
}

}  // namespace
}  // namespace accounttest
