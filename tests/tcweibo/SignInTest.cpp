/*
 * Tests TCWeiboManager's sign-in and sharing against a local weibo server: the authorize page,
 * turning its redirect into stored tokens, the callbacks to the main screen, sign-out and the
 * composer's broadcasts. Each test shows a SignInScreen set as the manager's main view, which
 * records every callback it hears. onLogin opens the page, and the server's allowOnPage or
 * loadPage acts on its web view. Success is reported only after the 授权成功 alert is dismissed, and a
 * failure only after its own alert. A share started while signed out waits for the sign-in to end
 * before any composer opens.
 */
#include <gtest/gtest.h>

#include "AppScreenFixture.h"
#include "TCWeiBoSDK/RelayModule/TCWBRebroadcastMsgViewController.h"
#include "TCWeiBoSDK/TCWBEngine.h"
#include "TencentWeiboFixture.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "social/SocialTokens.h"
#include "social/TCWeiboManager.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/TextView.h"
#include "ui/Window.h"

namespace {

using service::tencent::StandIn;

// A screen that hears the manager's callbacks.
class SignInScreen final : public kit::ViewController, public SNSAccountCallbacks {
public:
    // Callback names in the order they arrived. Tests compare it with a single entry to prove a
    // result is reported exactly once.
    std::vector<std::string> heard;
    void TencentLoginSucess() override { heard.push_back("TencentLoginSucess"); }
    void TencentLoginFailed() override { heard.push_back("TencentLoginFailed"); }
};

class SignIn : public servicetest::AppScreenTest {
protected:
    // The screen is made the manager's main view before any sign-in, so the manager's callbacks
    // reach it.
    void SetUp() override {
        AppScreenTest::SetUp();
        weibo = std::make_unique<tcweibotest::TencentWeiboServer>();
        screen = std::make_shared<SignInScreen>();
        show(screen);
        manager().setMainView(screen);
    }
    void TearDown() override {
        screen.reset();
        weibo.reset();
        AppScreenTest::TearDown();
    }
    // Lets the transitions under way end.
    static bool settle() { return kit::driver::wait(1) && kit::driver::runUntilIdle(); }
    static TCWeiboManager& manager() { return TCWeiboManager::sharedManager(); }
    // The authorize page the engine is showing, or null once it has closed.
    std::shared_ptr<TCWBAuthorizeViewController> page() const { return manager().weiboEngine().signInPage(); }
    // Starts a sign-in and waits for its page to be up.
    std::shared_ptr<TCWBAuthorizeViewController> openPage() {
        manager().onLogin();
        EXPECT_TRUE(settle());
        auto shown = page();
        EXPECT_TRUE(shown && shown->webView());
        return shown;
    }
    // Shares `text` through the composer's Send; the alerts it ends with (title and message, ""
    // for none), dismissed.
    std::string broadcast(const std::string& text) {
        manager().sharePictURL("", text, *screen);
        EXPECT_TRUE(settle());
        // The count taken before Send lets the wait end on a new broadcast or on an alert,
        // whichever comes first.
        const std::size_t before = weibo->standIn.broadcasts().size();
        EXPECT_TRUE(kit::driver::tap(kit::driver::byText("Send")));
        EXPECT_TRUE(kit::RunLoop::main().runUntil(
            [&] { return !kit::AlertView::shownAlerts().empty() || weibo->standIn.broadcasts().size() > before; }));
        EXPECT_TRUE(settle());
        std::string alerts;
        // Each alert is recorded as title and message and dismissed with 确定. Several are joined by
        // " | ", so a failure reported twice shows in the returned text.
        while (!kit::AlertView::shownAlerts().empty()) {
            alerts += (alerts.empty() ? "" : " | ") + alertTitle() + " " + alertMessage();
            EXPECT_TRUE(kit::driver::pressAlertButton("确定"));
            EXPECT_TRUE(settle());
        }
        return alerts;
    }
    // Signs in through the page and dismisses the success alert, leaving a valid session for the
    // broadcast tests.
    void signInOnThePage() {
        ASSERT_TRUE(weibo->allowOnPage(*openPage()->webView()));
        ASSERT_TRUE(kit::driver::pressAlertButton("确定"));
        ASSERT_TRUE(settle());
    }
    std::shared_ptr<TCWBRebroadcastMsgViewController> composer() const {
        // The composer is the top of a navigation controller presented over the window's root view
        // controller; anything else gives null.
        const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(app->window()->rootViewController()->presentedViewController());
        return navigation ? std::dynamic_pointer_cast<TCWBRebroadcastMsgViewController>(navigation->topViewController()) : nullptr;
    }

    std::unique_ptr<tcweibotest::TencentWeiboServer> weibo;
    std::shared_ptr<SignInScreen> screen;
};

TEST_F(SignIn, AllowingOnThePageStoresTheTokensAndCallsTheScreenBack) {
    auto shown = openPage();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "Auth");
    // The default device gives a page 568 high; the short-phone test expects 480.
    EXPECT_EQ(shown->webView()->frame().size.height, 568);
    const kit::URL& address = shown->webView()->request().url;
    EXPECT_EQ(address.path(), "/cgi-bin/oauth2/authorize/ios");
    // The redirect_uri check ends in &, so the encoded address must be followed by another pair
    // rather than be the prefix of a longer value.
    for (const char* pair : {"client_id=860417392", "response_type=token", "redirect_uri=https%3A%2F%2Fwww.tavelin.app%2F&",
                             "appfrom=ios", "htmlVersion=1", "state="})
        EXPECT_NE(address.query().find(pair), std::string::npos) << pair;

    ASSERT_TRUE(weibo->allowOnPage(*shown->webView()));
    EXPECT_EQ(alertMessage(), "授权成功");
    EXPECT_TRUE(screen->heard.empty());  // reported once the page has gone
    ASSERT_TRUE(kit::driver::pressAlertButton("确定"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->heard, std::vector<std::string>{"TencentLoginSucess"});
    EXPECT_TRUE(manager().isSessionValid());
    EXPECT_FALSE(manager().isSigningIn());
    auto& defaults = kit::UserDefaults::standard();
    EXPECT_EQ(social_tokens::read(social_tokens::kTencentToken), weibo->standIn.accessToken());
    EXPECT_EQ(defaults.stringForKey("tencent_account_id"), weibo->standIn.account().openid);
    EXPECT_EQ(defaults.stringForKey("tencent_user_name"), weibo->standIn.account().nick);  // as sent
    EXPECT_EQ(TCWeiboManager::userNameForDisplay(), "小红");
}

TEST_F(SignIn, OnAShortPhoneThePageIs480High) {
    kit::Device::current().machine = "iPhone4,1";
    EXPECT_EQ(openPage()->webView()->frame().size.height, 480);
}

// Three redirects are refused: a state from another sign-in, a token on another host, and a token
// in the query instead of the fragment. Each loads as a normal page, no alert shows and the page
// holds no return code, so Cancel reports a failure.
TEST_F(SignIn, AnAddressWithATokenButNotThisSignInsStateLoadsLikeAnyPage) {
    auto shown = openPage();
    ASSERT_TRUE(shown);
    for (const std::string& address : std::vector<std::string>{"https://www.tavelin.app/#access_token=evil&state=other",
                                      "https://evil.example/#access_token=evil&state=" + shown->state(),
                                      "https://www.tavelin.app/?access_token=evil"})
        EXPECT_TRUE(shown->webView()->redirect(*kit::URL::parse(address))) << address;
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
    EXPECT_FALSE(shown->returnCode());
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Cancel")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->heard, std::vector<std::string>{"TencentLoginFailed"});
    EXPECT_FALSE(manager().isSessionValid());
}

// Once the page was allowed, the caught token stands even when the success alert is dismissed
// directly and Cancel is pressed, so the screen hears a success.
TEST_F(SignIn, CancelAfterTheTokenWasCaughtIsASuccess) {
    auto shown = openPage();
    ASSERT_TRUE(weibo->allowOnPage(*shown->webView()));
    kit::AlertView::shownAlerts().back()->dismissWithClickedButtonIndex(0, false);
    shown->onButtonCancel();
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->heard, std::vector<std::string>{"TencentLoginSucess"});
}

struct FailureCase {
    std::string name;
    std::function<void(tcweibotest::TencentWeiboServer&, TCWBAuthorizeViewController&)> act;
    std::string alertTitle;  // "" for none
    std::string alertMessage;
};

// Runs the shared failure check once for each FailureCase listed in INSTANTIATE_TEST_SUITE_P
// below.
class SignInFailure : public SignIn, public testing::WithParamInterface<FailureCase> {};

// Allowing on the page, whose token text gives `expiresIn` as its lifetime: a token the engine
// will not take, so no success is shown and the page closes as an answer that cannot be used.
FailureCase lifetime(std::string name, std::string expiresIn) {
    // Every refused lifetime expects TCSDKErrorDomain 101. Among the cases, 315360001 is one past
    // ten 365-day years of 315360000 seconds.
    return {std::move(name),
            [expiresIn](auto& weibo, auto& page) {
                weibo.standIn.setExpiresIn(expiresIn);
                EXPECT_TRUE(weibo.allowOnPage(*page.webView()));
            },
            "TCSDKErrorDomain", "101"};
}

TEST_P(SignInFailure, CallsTheScreenBackAfterTheAlertItShows) {
    auto shown = openPage();
    ASSERT_TRUE(shown);
    GetParam().act(*weibo, *shown);
    ASSERT_TRUE(settle());
    // Exactly one alert when a title is expected and none for a plain cancel, so a 授权成功 alert
    // shown as well would break the count.
    ASSERT_EQ(kit::AlertView::shownAlerts().size(), GetParam().alertTitle.empty() ? 0u : 1u);  // no "授权成功"
    EXPECT_EQ(alertTitle(), GetParam().alertTitle);
    EXPECT_EQ(alertMessage(), GetParam().alertMessage);
    if (!GetParam().alertTitle.empty()) EXPECT_EQ(kit::AlertView::shownAlerts().back()->buttonTitleAtIndex(0), "确定");
    EXPECT_EQ(screen->heard, std::vector<std::string>{"TencentLoginFailed"});
    EXPECT_FALSE(manager().isSessionValid());
    // No token may be left stored after any way of failing.
    EXPECT_TRUE(social_tokens::read(social_tokens::kTencentToken).empty());
}

// Each case names its test through the name function at the end. Cases with an empty title expect
// no alert at all.
INSTANTIATE_TEST_SUITE_P(
    Ways, SignInFailure,
    testing::Values(
        FailureCase{"Cancelled", [](auto&, auto& page) { page.onButtonCancel(); }, "", ""},
        FailureCase{"PageFailedThenClosed",
                    [](auto& weibo, auto& page) {
                        weibo.standIn.setPage(StandIn::Page::Fails);
                        EXPECT_FALSE(weibo.loadPage(*page.webView()));
                        page.onButtonCancel();
                    },
                    "NSURLErrorDomain", "-1004"},
        FailureCase{"Refused",
                    [](auto& weibo, auto& page) {
                        weibo.standIn.setGrant(StandIn::Grant::Error);
                        EXPECT_TRUE(weibo.allowOnPage(*page.webView()));
                    },
                    "OAuthErrorDomain", "3"},
        // A token whose lifetime is not plain digits within ten years.
        lifetime("LifetimeNotANumber", "abc"), lifetime("LifetimeZero", "0"), lifetime("LifetimeNegative", "-1"),
        lifetime("LifetimeEmpty", ""), lifetime("LifetimeAFraction", "60.5"), lifetime("LifetimeSigned", "+60"),
        lifetime("LifetimeOverTenYears", "315360001"), lifetime("LifetimeElevenDigits", "10000000000")),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Logging out when no token was set must leave both account keys alone. After a real sign-in,
// logout clears the token and removes both keys.
TEST_F(SignIn, LogOutRemovesTheThreeKeysOnlyWhenTheTokenWasSet) {
    auto& defaults = kit::UserDefaults::standard();
    defaults.setString("OID", "tencent_account_id");
    defaults.setString("nick", "tencent_user_name");
    manager().onLogout();
    EXPECT_EQ(defaults.stringForKey("tencent_account_id"), "OID");
    EXPECT_EQ(defaults.stringForKey("tencent_user_name"), "nick");

    ASSERT_TRUE(weibo->allowOnPage(*openPage()->webView()));
    ASSERT_TRUE(kit::driver::pressAlertButton("确定"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(manager().isSessionValid());
    manager().onLogout();
    EXPECT_FALSE(manager().isSessionValid());
    EXPECT_TRUE(social_tokens::read(social_tokens::kTencentToken).empty());
    EXPECT_TRUE(defaults.objectForKey("tencent_account_id").isNull());
    EXPECT_TRUE(defaults.objectForKey("tencent_user_name").isNull());
}

// The share's first argument is not used, yet the composer still gets an image. Send posts to
// /api/t/add_pic with the content and the appfrom pair.
TEST_F(SignIn, ASignedInShareOpensTheComposerAtOnceAndItsSendBroadcasts) {
    ASSERT_TRUE(weibo->allowOnPage(*openPage()->webView()));
    ASSERT_TRUE(kit::driver::pressAlertButton("确定"));
    ASSERT_TRUE(settle());
    manager().sharePictURL("ignored", "Recommend this icon", *screen);
    ASSERT_TRUE(settle());
    auto shownComposer = composer();
    ASSERT_TRUE(shownComposer);
    EXPECT_EQ(shownComposer->parameters().content, "Recommend this icon");
    ASSERT_TRUE(shownComposer->parameters().image);
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Send")));
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return !weibo->standIn.broadcasts().empty(); }));
    const auto broadcast = weibo->standIn.broadcasts().at(0);
    EXPECT_EQ(broadcast.path, "/api/t/add_pic");
    EXPECT_EQ(broadcast.pairs.at("content"), "Recommend this icon");
    EXPECT_EQ(broadcast.pairs.at("appfrom"), "ios-sdk-2.0-publish");
}

// The failing ErrorCode reply and the refused repeat each give a TCSDKErrorDomain 100 alert, while
// the first Json send shows none. The server records two broadcasts in all.
TEST_F(SignIn, AFailedOrRefusedBroadcastShowsTheFailureAlert) {
    signInOnThePage();
    weibo->standIn.setReplies(StandIn::Replies::ErrorCode);
    EXPECT_EQ(broadcast("first"), "TCSDKErrorDomain 100");  // "errorcode" 36
    weibo->standIn.setReplies(StandIn::Replies::Json);
    EXPECT_EQ(broadcast("second"), "");
    EXPECT_EQ(broadcast("second"), "TCSDKErrorDomain 100");  // "ret" 4, "errcode" 13: content repeat
    EXPECT_EQ(weibo->standIn.broadcasts().size(), 2u);
}

// An error status is reported as HTTP and its code whatever the body. A 200 body whose ret is a
// fraction or a string gives 100, and a body that is not an object gives 101.
TEST_F(SignIn, ABroadcastAnsweredWithAnErrorStatusOrAMalformedBodyIsToldOnceAsAFailure) {
    signInOnThePage();
    const struct {
        int status;
        const char* body;
        const char* alert;
    } cases[] = {
        {401, R"({"msg":"access token is expired"})", "HTTP 401"},
        {403, R"({"ret":0,"errcode":0})", "HTTP 403"},
        {200, R"({"ret":0.5,"errcode":0})", "TCSDKErrorDomain 100"},  // an object refused by the one rule
        {200, R"({"ret":"abc","errcode":0})", "TCSDKErrorDomain 100"},
        {200, "[]", "TCSDKErrorDomain 101"},
    };
    // n gives every post its own text, so none is refused as a repeat of the one before.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        weibo->standIn.setReplies(c.status, c.body);
        EXPECT_EQ(broadcast("post " + std::to_string(++n)), c.alert);
    }
}

// The posted block runs while sharePictURL waits in the run loop, so it can find the page and
// cancel it. The share then ends with no page, no composer, no callback and no alert.
TEST_F(SignIn, ASignedOutShareWaitsForThePageAndACancelOpensNothing) {
    kit::RunLoop::main().post([this] {
        ASSERT_TRUE(settle());
        ASSERT_TRUE(page());
        page()->onButtonCancel();
        ASSERT_TRUE(settle());
    });
    manager().sharePictURL("", "text", *screen);
    EXPECT_FALSE(page());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(composer());
    EXPECT_TRUE(screen->heard.empty());
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
}

// Here the block allows the page and dismisses its alert. sharePictURL returns with a valid
// session and opens the composer, and the screen hears no callback for this sign-in.
TEST_F(SignIn, ASignedOutShareSignsInInPlaceThenOpensTheComposer) {
    kit::RunLoop::main().post([this] {
        ASSERT_TRUE(settle());
        ASSERT_TRUE(page());
        // A page not allowed is cancelled, so that the share's wait ends and the test fails.
        const bool allowed = weibo->allowOnPage(*page()->webView());
        EXPECT_TRUE(allowed);
        if (allowed) EXPECT_TRUE(kit::driver::pressAlertButton("确定"));
        else page()->onButtonCancel();
        EXPECT_TRUE(settle());
    });
    manager().sharePictURL("", "text", *screen);
    EXPECT_TRUE(manager().isSessionValid());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(composer());
    EXPECT_TRUE(screen->heard.empty());
}

}  // namespace
