/*
 * Tests drive a TCWBEngine against a local loopback server inside a sandbox. They check how it
 * reads sign-in token texts, stores them in user defaults, the keychain and the shared social
 * token store, refreshes an expired token before a call, builds request parameters, and sends each
 * reply to the selectors of the call that made it. The Engine fixture builds the server, an engine
 * and a Caller that turns each success or failure into a tagged string, so tests compare its heard
 * list. Replies are awaited by pumping the main run loop until enough entries are heard or it goes
 * idle. apiRequests counts only /api/ paths, so token exchanges never count as calls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "TCWeiBoSDK/TCWBEngine.h"
#include "TCWeiBoSDK/TokenText.h"
#include "TencentWeiboFixture.h"
#include "core/AppSettings.h"
#include "foundation/Date.h"
#include "foundation/Json.h"
#include "foundation/Keychain.h"
#include "foundation/NetworkInterfaces.h"
#include "foundation/RunLoop.h"
#include "foundation/URLConnection.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"
#include "social/SocialTokens.h"
#include "support/SandboxFixture.h"
#include "ui/AlertView.h"

namespace {

using service::tencent::StandIn;

// Keychain service under which the tests look up the engine's stored items, such as
// WeiBoAccessToken and WeiBoName.
constexpr const char* kService = "TC_860417392_WeiBoServiceName";

// Records what the engine sends back, by the selector it used.
class Caller final : public kit::Object {
public:
    // Entries in arrival order: a success adds "<tag> ok", a failure adds "<tag> <domain> <code>",
    // for example "a TCSDKErrorDomain 202".
    std::vector<std::string> heard;
    // The selector casts the object the engine hands back to Caller, so it only works when a
    // Caller is the registered delegate; the reply value is ignored.
    TCWBResultSelector success(std::string tag) {
        return [tag](kit::Object& self, const kit::Value&) { static_cast<Caller&>(self).heard.push_back(tag + " ok"); };
    }
    // The error's domain and numeric code go into the entry, so tests can tell refused replies
    // (100), unusable answers (101) and refresh failures (201, 202, or the server's own code)
    // apart.
    TCWBErrorSelector failure(std::string tag) {
        return [tag](kit::Object& self, const TCWBError& error) {
            static_cast<Caller&>(self).heard.push_back(tag + " " + error.domain + " " + std::to_string(error.code));
        };
    }
};

class Engine : public support::SandboxTest {
protected:
    // The sandbox is set up first, so the engine created after it reads and writes defaults and
    // keychain items that belong only to this test.
    void SetUp() override {
        SandboxTest::SetUp();
        weibo = std::make_unique<tcweibotest::TencentWeiboServer>();
        engine = TCWBEngine::create("860417392", "b7d9d63e81199b0b2827d4870c036a1e", "https://www.tavelin.app/");
        caller = std::make_shared<Caller>();
    }
    // Clears any interface list a test injected, then releases the engine before the server it
    // talks to, and both before the sandbox goes away.
    void TearDown() override {
        kit::setIPv4InterfacesForTesting(std::nullopt);
        engine.reset();
        weibo.reset();
        SandboxTest::TearDown();
    }
    // The page's report of a person allowing on the stand-in's page.
    void signIn() {
        // The page object is only passed to the engine as the sender of the report.
        auto page = TCWBAuthorizeViewController::create();
        // Posting the allow form makes standIn answer with a redirect whose first header carries
        // the redirect URI, with the token text in its fragment.
        const auto reply = weibo->standIn.handle(
            {"POST", service::tencent::kAllowPath, {{"client_id", "860417392"}, {"redirect_uri", "https://www.tavelin.app/"}, {"state", "s1"}}, "", ""});
        // at(0) throws if the reply has no header, which fails the test instead of signing in with
        // nothing.
        const std::string location = reply.headers.at(0).second;
        // Only the text after '#' is the token text; if there is no '#', npos + 1 wraps to 0 and
        // the whole location is passed.
        engine->authorizeDidSucceedWithAccessToken(*page, location.substr(location.find('#') + 1));
    }
    // Tests assert the returned bool, so a call that is never answered fails the test rather than
    // leaving the heard list short.
    bool runUntilHeard(std::size_t count) {
        return kit::RunLoop::main().runUntil([&] { return caller->heard.size() >= count; });
    }
    // The same server records the allow and refresh exchanges; filtering to /api/ lets tests check
    // that a failed refresh sent no call at all.
    std::vector<loopback::RecordedRequest> apiRequests() const {
        std::vector<loopback::RecordedRequest> found;
        for (auto& request : weibo->server.requests())
            if (request.path.starts_with("/api/")) found.push_back(request);
        return found;
    }

    std::unique_ptr<tcweibotest::TencentWeiboServer> weibo;
    std::shared_ptr<TCWBEngine> engine;
    // Shared because the engine takes its delegate as a shared pointer; several tests pass a
    // second, short-lived Caller the same way.
    std::shared_ptr<Caller> caller;
};

// holds compares against the stored address, so it still matches after the delegate is released
// and delegate() is empty; a null address, or an empty DelegateObject, matches nothing.
TEST(DelegateObjectTest, KnowsItsDelegateByAddressAlsoWhileItIsBeingDestroyed) {
    auto caller = std::make_shared<Caller>();
    const kit::Object* address = caller.get();
    const DelegateObject held(caller);
    EXPECT_TRUE(held.holds(address));
    caller.reset();  // as in its destructor, which cancels its requests through this
    EXPECT_FALSE(held.delegate());
    EXPECT_TRUE(held.holds(address));
    EXPECT_FALSE(held.holds(nullptr));
    EXPECT_FALSE(DelegateObject().holds(address));
}

// "a=1=2" keeps only the text between the first and second '=', "b" without '=' is dropped, "e="
// gives an empty value, and percent escapes stay as they are.
TEST(TokenText, SplitsAtAmpersandsThenEqualsWithNothingDecodedAndARepeatedKeyTakesNothing) {
    EXPECT_EQ(tokenTextPairs("a=1=2&b&nick=%E5%B0%8F&e="),
              (std::map<std::string, std::string>{{"a", "1"}, {"nick", "%E5%B0%8F"}, {"e", ""}}));
    // The same pairs with a second "a" give an empty map, not the first or the last value.
    EXPECT_TRUE(tokenTextPairs("a=1=2&b&a=3&nick=%E5%B0%8F&e=").empty());
}

TEST_F(Engine, ATokenTextFillsTheFieldsTheDefaultsAndTheKeychain) {
    const double now = kit::Clock::now();
    auto page = TCWBAuthorizeViewController::create();
    // The success selector is a plain lambda tagged "in"; the report below, not this call, is what
    // makes it run.
    engine->logInWithDelegate(caller, [](kit::Object& self) { static_cast<Caller&>(self).heard.push_back("in"); }, caller->failure("in"));
    engine->authorizeDidSucceedWithAccessToken(
        *page, "access_token=AT&expires_in=3600&refresh_token=RT&openid=OID&name=ann&nick=%E5%B0%8F&state=s");
    EXPECT_EQ(caller->heard, std::vector<std::string>{"in"});
    EXPECT_TRUE(engine->isLoggedIn());
    // The expiry is compared exactly, so it is now plus expires_in with no further delay: 3600
    // gives now + 3600.
    EXPECT_EQ(engine->expireTime(), now + 3600);
    auto& defaults = kit::UserDefaults::standard();
    EXPECT_EQ(social_tokens::read(social_tokens::kTencentToken), "AT");
    EXPECT_EQ(defaults.stringForKey("tencent_account_id"), "OID");
    // The user name default takes nick, still percent-encoded, not name.
    EXPECT_EQ(defaults.stringForKey("tencent_user_name"), "%E5%B0%8F");
    // No openkey on a first sign-in: the store fails, the retry keeps the five items there are.
    auto& keychain = kit::Keychain::shared();
    EXPECT_EQ(keychain.read(kService, "WeiBoAccessToken"), "AT");
    EXPECT_EQ(keychain.read(kService, "WeiBoExpireTime"), std::to_string(now + 3600));  // "%lf"
    EXPECT_EQ(keychain.read(kService, "WeiBoName"), "ann");
    EXPECT_FALSE(keychain.contains(kService, "WeiBoOpenKey"));

    // A second engine created with an empty secret and redirect still reports a sign-in and the
    // openid, so both come from stored items and not from the first engine's memory.
    auto restarted = TCWBEngine::create("860417392", "", "");
    EXPECT_TRUE(restarted->isLoggedIn());
    EXPECT_EQ(restarted->openId(), "OID");

    // An error text changes nothing and reports the failure with its own domain and code.
    engine->saveAccessTokenInfo("errorCode=7&domain=X&access_token=Z");
    EXPECT_EQ(engine->accessToken(), "AT");
    engine->authorizeDidSucceedWithAccessToken(*page, "errorCode=3&domain=OAuthErrorDomain&state=s");
    EXPECT_EQ(caller->heard.back(), "in OAuthErrorDomain 3");
    EXPECT_EQ(engine->accessToken(), "AT");
    // A text that names a key twice holds no token: the sign-in fails and the account stays.
    engine->authorizeDidSucceedWithAccessToken(
        *page, "access_token=AT2&expires_in=3600&refresh_token=RT&openid=OID&name=ann&access_token=EVIL&state=s");
    // Code 101 is what the engine reports here for a text it cannot use; the stored token stays as
    // it was.
    EXPECT_EQ(caller->heard.back(), "in TCSDKErrorDomain 101");
    EXPECT_EQ(engine->accessToken(), "AT");
}

TEST_F(Engine, ATokenTextIsTakenOnlyWithALifetimeOfPlainDigitsWithinTenYears) {
    const struct {
        const char* expiresIn;
        std::optional<double> seconds;  // none: refused
    } cases[] = {
        {"1", 1},          {"604800", 604800}, {"315360000", 315360000}, {"0", std::nullopt},
        {"-1", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},    {"60.5", std::nullopt},
        {"+60", std::nullopt}, {" 60", std::nullopt}, {"315360001", std::nullopt}, {"00000000060", std::nullopt},
    };
    const double now = kit::Clock::now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expiresIn);
        // Each round first stores "before" with a lifetime of 9, so a refused text can be seen
        // leaving both token and expiry unchanged.
        ASSERT_TRUE(engine->saveAccessTokenInfo("access_token=before&expires_in=9&refresh_token=r&name=n"));
        const std::string text =
            std::string("access_token=after&expires_in=") + c.expiresIn + "&refresh_token=r&name=n";
        EXPECT_EQ(engine->saveAccessTokenInfo(text), c.seconds.has_value());
        EXPECT_EQ(engine->accessToken(), c.seconds ? "after" : "before");
        // An accepted text sets now plus its own seconds, for example "604800" gives now + 604800;
        // a refused one keeps now + 9 from the reset.
        EXPECT_EQ(engine->expireTime(), now + c.seconds.value_or(9));
        // The shared social token store follows the engine's token in both outcomes.
        EXPECT_EQ(social_tokens::read(social_tokens::kTencentToken), engine->accessToken());
    }
    // Through the page: the sign-in fails as an answer that cannot be used, storing nothing.
    auto page = TCWBAuthorizeViewController::create();
    engine->logInWithDelegate(caller, [](kit::Object& self) { static_cast<Caller&>(self).heard.push_back("in"); },
                              caller->failure("in"));
    engine->authorizeDidSucceedWithAccessToken(*page,
                                               "access_token=AT&expires_in=abc&refresh_token=RT&openid=OID&name=ann");
    EXPECT_EQ(caller->heard, std::vector<std::string>{"in TCSDKErrorDomain 101"});
    EXPECT_EQ(engine->accessToken(), "before");
    // Neither the direct saves above nor the refused page sign-in put a token into the keychain,
    // and the account id default stays empty.
    EXPECT_FALSE(kit::Keychain::shared().contains(kService, "WeiBoAccessToken"));
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("tencent_account_id"), "");
}

TEST_F(Engine, ARefreshWhoseTokenHasNoUsableLifetimeIsOneWithoutReply) {
    signIn();
    // This lands one second past expireTime, the first moment the engine counts the token as
    // expired.
    kit::Clock::advance(engine->expireTime() - kit::Clock::now() + 1);
    // The refresh answer then carries the lifetime "-1", which the lifetime rules refuse.
    weibo->standIn.setExpiresIn("-1");
    engine->getFriendIntimateListWithFormat("json", 20, caller, caller->success("a"), caller->failure("a"));
    // The failure is heard before the run loop is pumped, so the refresh and its rejection
    // complete inside the call itself.
    EXPECT_EQ(caller->heard, std::vector<std::string>{"a TCSDKErrorDomain 202"});
    EXPECT_EQ(weibo->standIn.refreshCount(), 1);
    EXPECT_TRUE(kit::RunLoop::main().runUntilIdle());
    // After the loop goes idle, no API call has been sent with the refused token.
    EXPECT_TRUE(apiRequests().empty());
}

// A refresh answered outside 2xx is a failed exchange, whatever token its body holds.
TEST_F(Engine, ARefreshAnsweredOutside2xxIsOneWithoutReplyWhateverItsBody) {
    // A redirect, a refusal and a server error are each treated like a refresh that got no answer.
    for (const int status : {302, 401, 500}) {
        SCOPED_TRACE(status);
        // Each round signs in again, so it starts from a fresh token that the clock can then push
        // past expiry.
        signIn();
        const std::string before = social_tokens::read(social_tokens::kTencentToken);
        kit::Clock::advance(engine->expireTime() - kit::Clock::now() + 1);
        weibo->standIn.setRefreshStatus(status);
        // Only requests sent after this point are compared, because earlier rounds already
        // recorded theirs.
        const std::size_t calls = apiRequests().size();
        caller->heard.clear();
        engine->getFriendIntimateListWithFormat("json", 20, caller, caller->success("a"), caller->failure("a"));
        EXPECT_EQ(caller->heard, std::vector<std::string>{"a TCSDKErrorDomain 202"});
        EXPECT_TRUE(kit::RunLoop::main().runUntilIdle());
        EXPECT_EQ(apiRequests().size(), calls);
        EXPECT_NE(engine->accessToken(), weibo->standIn.accessToken());  // the body's token is not taken
        EXPECT_EQ(social_tokens::read(social_tokens::kTencentToken), before);
        // The expiry check emptied the keychain, and the failed refresh did not write a token
        // back.
        EXPECT_FALSE(kit::Keychain::shared().contains(kService, "WeiBoAccessToken"));
        // Restores a normal refresh status, so the next round's sign-in and refresh work.
        weibo->standIn.setRefreshStatus(200);
    }
}

TEST_F(Engine, TheTokenExpiresOnlyAfterItsTimeAndThenLeavesTheKeychain) {
    signIn();
    // At exactly expireTime the token still counts, so the check is strictly later-than.
    kit::Clock::freeze(engine->expireTime());
    EXPECT_FALSE(engine->isAuthorizeExpired());
    EXPECT_TRUE(engine->isLoggedIn());
    kit::Clock::advance(1);
    EXPECT_TRUE(engine->isAuthorizeExpired());
    EXPECT_FALSE(engine->isLoggedIn());
    EXPECT_FALSE(kit::Keychain::shared().contains(kService, "WeiBoAccessToken"));
    EXPECT_FALSE(kit::Keychain::shared().contains(kService, "WeiBoRefreshToken"));
    EXPECT_EQ(engine->refreshToken(), weibo->standIn.refreshToken());  // the field stays for the refresh
}

TEST_F(Engine, LogOutRemovesTheAccountFolderAndTheTokenButKeepsTheNames) {
    signIn();
    // Both lookups return optional paths keyed by the account name; the topic path must exist too
    // before logging out.
    const auto folder = FileStreame::getUserDirectory(engine->name());
    ASSERT_TRUE(folder && FileStreame::getTopicPath(engine->name()));
    EXPECT_TRUE(engine->logOut());
    EXPECT_FALSE(std::filesystem::exists(*folder));
    EXPECT_FALSE(engine->isLoggedIn());
    // The name, openid and refresh token outlive logOut; only the folder and the sign-in go.
    EXPECT_EQ(engine->name(), weibo->standIn.account().name);
    EXPECT_EQ(engine->openId(), weibo->standIn.account().openid);
    EXPECT_FALSE(engine->refreshToken().empty());

    auto hostile = TCWBEngine::create("860417392", "", "");
    // An account named "../.." still logs out successfully, and the sandbox documents folder is
    // still there afterwards.
    hostile->saveAccessTokenInfo("access_token=a&expires_in=60&refresh_token=r&openid=o&name=../..");
    EXPECT_TRUE(hostile->logOut());
    EXPECT_TRUE(std::filesystem::exists(kit::Sandbox::current().documents()));
}

TEST_F(Engine, ACallCarriesTheCommonPairsInItsQueryAndItsOwnPairsWhereItsMethodPutsThem) {
    signIn();
    kit::setIPv4InterfacesForTesting(std::vector<kit::NetworkInterface>{{"lo", "127.0.0.1", true, true},
                                                                        {"en0", "192.168.3.7", true, false}});
    engine->getFriendMutualListWithFormat("json", engine->name(), engine->openId(), 10, 0, 0, caller,
                                          caller->success("mutual"), caller->failure("mutual"));
    // Content with '&' and non-ASCII text, plus an explicit appfrom for the post.
    engine->postTextTweetWithFormat("json", "hello & 你好", std::nullopt, std::nullopt,
                                    kit::Dict{{"appfrom", "ios-sdk-2.0-publish"}}, caller, caller->success("post"),
                                    caller->failure("post"));
    // The two replies can arrive in either order, so the heard list is sorted before comparing.
    ASSERT_TRUE(runUntilHeard(2));
    std::sort(caller->heard.begin(), caller->heard.end());
    EXPECT_EQ(caller->heard, (std::vector<std::string>{"mutual ok", "post ok"}));
    auto requests = apiRequests();
    ASSERT_EQ(requests.size(), 2u);
    // The order of requests is not fixed either, so the GET mutual list is moved to index 0 and
    // the POST to index 1.
    if (requests[0].method != "GET") std::swap(requests[0], requests[1]);
    for (const auto& request : requests) {
        EXPECT_EQ(request.param("access_token"), weibo->standIn.accessToken());
        EXPECT_EQ(request.param("oauth_consumer_key"), "860417392");
        EXPECT_EQ(request.param("clientip"), "192.168.3.7");
        EXPECT_EQ(request.param("oauth_version"), "2.a");
        EXPECT_EQ(request.param("scope"), "all");
    }
    // The mutual list sends its default appfrom, while the post keeps the value the caller passed.
    EXPECT_EQ(requests[0].param("appfrom"), "ios-sdk-2.0");
    EXPECT_EQ(requests[0].param("reqnum"), "10");
    EXPECT_EQ(requests[0].param("name"), weibo->standIn.account().name);
    // The POST's body holds only the call's own pairs; the common pairs, the token among them,
    // travel in its query.
    EXPECT_EQ(requests[1].body.find("access_token"), std::string::npos);
    // In the body, the space becomes %20, '&' becomes %26, and the non-ASCII text becomes
    // percent-encoded UTF-8.
    EXPECT_NE(requests[1].body.find("content=hello%20%26%20%E4%BD%A0%E5%A5%BD"), std::string::npos);
    EXPECT_EQ(weibo->standIn.broadcasts().at(0).pairs.at("appfrom"), "ios-sdk-2.0-publish");
    // standIn decodes the body back to the exact text and appfrom that were passed.
    EXPECT_EQ(weibo->standIn.broadcasts().at(0).pairs.at("content"), "hello & 你好");
}

TEST_F(Engine, APictureTravelsAsTheMultipartFramingTheStandInReads) {
    signIn();
    engine->postPictureTweetWithFormat("json", "pic", std::nullopt, kit::Value(kit::dataFromString("JPEGBYTES")), "0",
                                       TCWBEngine::Location{139.7, 35.6}, std::nullopt, caller, caller->success("pic"),
                                       caller->failure("pic"));
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(caller->heard.at(0), "pic ok");
    const auto broadcast = weibo->standIn.broadcasts().at(0);
    EXPECT_EQ(broadcast.pictureName, "pic");
    EXPECT_EQ(broadcast.pictureBytes, "JPEGBYTES");
    EXPECT_EQ(broadcast.pairs.at("compatibleflag"), "0");
    // Coordinates are written with six decimals, so 139.7 becomes "139.700000".
    EXPECT_EQ(broadcast.pairs.at("longitude"), "139.700000");
    EXPECT_EQ(broadcast.pairs.at("latitude"), "35.600000");
}

TEST_F(Engine, EachCallIsAnsweredThroughItsOwnSelectors) {
    signIn();
    // The mutual list now answers with plain text, and its answer is expected after the intimate
    // list's.
    weibo->server.on("GET", "/api/friends/mutual_list", [](const loopback::RecordedRequest&) {
        return loopback::Reply{200, "not json", "text/plain", {}, 0.3};
    });
    engine->getFriendMutualListWithFormat("json", engine->name(), std::nullopt, 10, 0, 0, caller,
                                          caller->success("first"), caller->failure("first"));
    engine->getFriendIntimateListWithFormat("json", 20, caller, caller->success("second"), caller->failure("second"));
    ASSERT_TRUE(runUntilHeard(2));
    // Each reply reaches its own call's tags even out of call order; the text that is not JSON
    // fails with 101.
    EXPECT_EQ(caller->heard, (std::vector<std::string>{"second ok", "first TCSDKErrorDomain 101"}));

    auto gone = std::make_shared<Caller>();
    // This call's delegate is released at once, before its reply arrives.
    engine->gethtRecentUsedWithFormat("json", 15, 1, 0, gone, gone->success("topics"), gone->failure("topics"));
    std::weak_ptr<Caller> watch = gone;
    gone.reset();
    engine->getFriendIntimateListWithFormat("json", 20, caller, caller->success("third"), caller->failure("third"));
    ASSERT_TRUE(runUntilHeard(3));
    EXPECT_TRUE(kit::RunLoop::main().runUntilIdle());
    // Only three entries: the released delegate's selectors never ran, and nothing was added to
    // caller for it.
    EXPECT_EQ(caller->heard.size(), 3u);
    EXPECT_EQ(engine->requestCount(), 2u);  // the completed ones left at the last registration

    // The recent-topics reply is given the same trailing value as the mutual list's, so it is
    // still pending when the cancel runs.
    weibo->server.on("GET", "/api/ht/recent_used", [](const loopback::RecordedRequest&) {
        return loopback::Reply{200, "{}", "application/json", {}, 0.3};
    });
    engine->gethtRecentUsedWithFormat("json", 15, 1, 0, caller, caller->success("cut"), caller->failure("cut"));
    ASSERT_EQ(kit::URLConnection::pending().size(), 1u);
    // Cancelling by the delegate's address removes the pending connection, and its selectors are
    // never called.
    engine->cancelSpecifiedDelegateAllRequest(caller.get());
    EXPECT_TRUE(kit::URLConnection::pending().empty());
    EXPECT_TRUE(kit::RunLoop::main().runUntilIdle());
    EXPECT_EQ(caller->heard.size(), 3u);
}

// A reply the platform refuses by "ret" or "errcode" reaches the call's failure selector with the
// reply; only both at 0 is a result.
TEST_F(Engine, ARefusedReplyIsAFailureCarryingTheReply) {
    signIn();
    const struct {
        const char* body;
        const char* heard;
    } cases[] = {
        {R"({"ret":0,"errcode":0,"data":{}})", "a ok"},
        {R"({"ret":0,"errcode":5,"data":{}})", "a TCSDKErrorDomain 100"},
        {R"({"ret":3,"errcode":0,"data":{}})", "a TCSDKErrorDomain 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        weibo->standIn.setReplies(200, c.body);
        caller->heard.clear();
        // A custom failure selector keeps the error's userInfo, so the reply it carries can be
        // compared with the body.
        kit::Value userInfo;
        engine->getFriendIntimateListWithFormat(
            "json", 20, caller, caller->success("a"), [&userInfo](kit::Object& self, const TCWBError& error) {
                userInfo = kit::Value(error.userInfo);
                static_cast<Caller&>(self).heard.push_back("a " + error.domain + " " + std::to_string(error.code));
            });
        ASSERT_TRUE(runUntilHeard(1));
        EXPECT_EQ(caller->heard, std::vector<std::string>{c.heard});
        // A success leaves userInfo null; a refusal must carry the parsed body unchanged.
        if (!userInfo.isNull()) EXPECT_EQ(userInfo, kit::json::parse(c.body));
    }
}

TEST_F(Engine, TheMutualListNeedsANameOrAnOpenid) {
    // The stored token has an openid but no name, and the call below passes neither.
    engine->saveAccessTokenInfo("access_token=a&expires_in=60&refresh_token=r&openid=o");
    engine->getFriendMutualListWithFormat("json", std::nullopt, std::nullopt, 10, 0, 0, caller, caller->success("m"),
                                          caller->failure("m"));
    const auto alerts = kit::AlertView::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // The check is an exact match on the alert's message and its single button title.
    EXPECT_EQ(alerts[0]->message(), "用户名和fopenid至少选填一个");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "确定");
    EXPECT_TRUE(kit::RunLoop::main().runUntilIdle());
    EXPECT_TRUE(apiRequests().empty());
    // The call is refused before sending anything, and neither of its selectors runs.
    EXPECT_TRUE(caller->heard.empty());
}

TEST_F(Engine, AnExpiredTokenIsRefreshedFirstAndKeptInTheKeychain) {
    signIn();
    kit::Clock::advance(engine->expireTime() - kit::Clock::now() + 1);
    engine->getFriendIntimateListWithFormat("json", 20, caller, caller->success("a"), caller->failure("a"));
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(caller->heard.at(0), "a ok");
    EXPECT_EQ(weibo->standIn.refreshCount(), 1);
    // The API call goes out with the token the refresh returned, not the expired one.
    EXPECT_EQ(apiRequests().at(0).param("access_token"), weibo->standIn.accessToken());
    EXPECT_EQ(kit::Keychain::shared().read(kService, "WeiBoAccessToken"), weibo->standIn.accessToken());
    // A fresh engine sees the refreshed token, so the refresh was also written back to storage.
    EXPECT_TRUE(TCWBEngine::create("860417392", "", "")->isLoggedIn());
}

TEST_F(Engine, AFailedRefreshIsReportedAndStopsTheCalls) {
    signIn();
    const double later = engine->expireTime() - kit::Clock::now() + 1;
    kit::Clock::advance(later);
    // standIn now answers the refresh with an error.
    weibo->standIn.setRefresh(StandIn::Refresh::Error);
    engine->getFriendIntimateListWithFormat("json", 20, caller, caller->success("a"), caller->failure("a"));
    engine->getFriendIntimateListWithFormat("json", 20, caller, caller->success("b"), caller->failure("b"));
    // The second call fails the same way at once, and isRefreshTokenSuccess reads false
    // afterwards.
    EXPECT_EQ(caller->heard, (std::vector<std::string>{"a OAuthErrorDomain 36", "b OAuthErrorDomain 36"}));
    EXPECT_FALSE(engine->isRefreshTokenSuccess());

    // A new sign-in makes calls possible again.
    weibo->standIn.setRefresh(StandIn::Refresh::Token);
    signIn();
    engine->getFriendIntimateListWithFormat("json", 20, caller, caller->success("c"), caller->failure("c"));
    ASSERT_TRUE(runUntilHeard(3));
    EXPECT_EQ(caller->heard.back(), "c ok");

    // A refresh without reply: 202, and nothing is sent without a token.
    kit::Clock::advance(later + 10);
    weibo->standIn.setRefresh(StandIn::Refresh::Empty);
    engine->getFriendIntimateListWithFormat("json", 20, caller, caller->success("d"), caller->failure("d"));
    EXPECT_EQ(caller->heard.back(), "d TCSDKErrorDomain 202");
    EXPECT_TRUE(kit::RunLoop::main().runUntilIdle());
    // Only call c reached the server; call d was stopped because the empty refresh left it no
    // token.
    EXPECT_EQ(apiRequests().size(), 1u);
}

TEST_F(Engine, ACallWithoutARefreshTokenOrAnOpenidIsNotSent) {
    // With nothing stored the call fails with 201; after a save without an openid it still fails
    // with 201.
    engine->getFriendIntimateListWithFormat("json", 20, caller, caller->success("a"), caller->failure("a"));
    engine->saveAccessTokenInfo("access_token=a&expires_in=60&refresh_token=r&name=n");
    engine->getFriendIntimateListWithFormat("json", 20, caller, caller->success("b"), caller->failure("b"));
    EXPECT_EQ(caller->heard, (std::vector<std::string>{"a TCSDKErrorDomain 201", "b TCSDKErrorDomain 201"}));
    EXPECT_TRUE(kit::RunLoop::main().runUntilIdle());
    EXPECT_TRUE(apiRequests().empty());
}

// A reply longer than the application's largest reply size fails as a connection does: the call
// hears its failure, and the token of an oversized refresh is not taken.
TEST_F(Engine, AReplyOverTheLargestSizeFailsAsAFailedConnection) {
    const struct {
        const char* name;
        // Expired cases go through a refresh first, so the size limit hits the token exchange
        // instead of the call.
        bool expired;  // the call refreshes the token first
        std::string heard;
    } cases[] = {{"call", false, "a NSURLErrorDomain -1103"}, {"refresh", true, "a TCSDKErrorDomain 202"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings::shared().set("largest_reply_bytes", "0");  // the default
        signIn();
        if (c.expired) kit::Clock::advance(engine->expireTime() - kit::Clock::now() + 1);
        const std::string token = engine->accessToken();
        const std::size_t calls = apiRequests().size();
        const int refreshes = weibo->standIn.refreshCount();
        caller->heard.clear();
        // The limit is raised only after the sign-in, so the sign-in exchange itself is not cut.
        AppSettings::shared().set("largest_reply_bytes", "16");
        engine->getFriendIntimateListWithFormat("json", 20, caller, caller->success("a"), caller->failure("a"));
        ASSERT_TRUE(runUntilHeard(1));
        EXPECT_EQ(caller->heard, std::vector<std::string>{c.heard});
        // The refresh case makes one refresh and no API call; the direct case makes one API call
        // and no refresh.
        EXPECT_EQ(weibo->standIn.refreshCount(), refreshes + (c.expired ? 1 : 0));
        EXPECT_EQ(apiRequests().size(), calls + (c.expired ? 0 : 1));
        const std::string kept = kit::Keychain::shared().read(kService, "WeiBoAccessToken");
        // The token from an oversized refresh reaches neither the keychain nor the engine.
        if (c.expired) {
            EXPECT_NE(kept, weibo->standIn.accessToken());
            EXPECT_NE(engine->accessToken(), weibo->standIn.accessToken());
        } else {
            EXPECT_EQ(kept, token);
            EXPECT_EQ(engine->accessToken(), token);
        }
    }
}

// Each interface lists its name, address, whether it is up and whether it is loopback, judging by
// how the cases below are chosen.
struct AddressCase {
    std::string name;
    std::vector<kit::NetworkInterface> interfaces;
    std::string address;
};

class ClientAddress : public Engine, public testing::WithParamInterface<AddressCase> {};

TEST_P(ClientAddress, IsTheFirstUpNonLoopbackIPv4Address) {
    kit::setIPv4InterfacesForTesting(GetParam().interfaces);
    // When no interface qualifies, the engine returns the text "(null)" rather than an empty
    // string.
    EXPECT_EQ(engine->deviceIPAdress(), GetParam().address);
}

// Each instance is named after its case, so a failure shows which interface list broke.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, ClientAddress,
    testing::Values(AddressCase{"LoopbackThenWifi", {{"lo0", "127.0.0.1", true, true}, {"en0", "10.1.2.3", true, false}}, "10.1.2.3"},
                    AddressCase{"FirstOfTwo", {{"en0", "10.1.2.3", true, false}, {"pdp_ip0", "10.9.9.9", true, false}}, "10.1.2.3"},
                    AddressCase{"DownIsSkipped", {{"en0", "10.1.2.3", false, false}, {"en1", "10.4.4.4", true, false}}, "10.4.4.4"},
                    AddressCase{"OnlyLoopback", {{"lo0", "127.0.0.1", true, true}}, "(null)"},
                    AddressCase{"None", {}, "(null)"}),
    [](const testing::TestParamInfo<AddressCase>& info) { return info.param.name; });

}  // namespace
