/*
 * Checks UVConnection's session handling through the ServiceTest server. Logout clears the user
 * locally so the next request sends an empty token, the token is not written under the
 * UVConnection user-defaults key, and checkLogin trusts a stored token until it is 600 seconds
 * old, then posts it to /login/check and adopts the reply's token and user ID. Every failed check
 * answers false and leaves the stored token and user ID as they were.
 */
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "core/AppSettings.h"
#include "core/UVConnection.h"
#include "foundation/Date.h"
#include "foundation/UserDefaults.h"

namespace coretest {
namespace {

using loopback::RecordedRequest;
using loopback::Reply;

class LoginSession : public ServiceTest {
protected:
    UVConnection& front = UVConnection::instance();
    // Serves the same reply to every POST of /login/check.
    void answerCheck(Reply reply) {
        server.on("POST", "/login/check", [reply](const RecordedRequest&) { return reply; });
    }
};

TEST_F(LoginSession, LogoutIsLocalAndTheNextRequestSendsNoToken) {
    front.updateToken("secret-token", 7);
    front.logout();
    EXPECT_EQ(front.getUserID(), 0);
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("User_ID"), "0");
    EXPECT_FALSE(kit::UserDefaults::standard().boolForKey("Login_Status"));

    server.on("POST", "/any", [](const RecordedRequest&) { return Reply{200, "{}"}; });
    sendAndWait(std::make_shared<RecordingScreen>(), "/any");
    auto wire = wireRequests();
    ASSERT_EQ(wire.size(), 1u);
    EXPECT_EQ(wire[0].common["token"], kit::Value(""));
    // The old token may appear in no request body.
    EXPECT_TRUE(server.requests().empty() || server.requests()[0].body.find("secret-token") == std::string::npos);
}

TEST_F(LoginSession, TheTokenIsNeverInThePlainUserDefaults) {
    front.updateToken("secret-token", 7);
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("UVConnection").isNull());
    EXPECT_EQ(front.getToken(), "secret-token");
}

TEST_F(LoginSession, CheckTrustsAFreshTokenAndAsksOnceItIs600SecondsOld) {
    EXPECT_FALSE(front.checkLogin());  // no token
    front.updateToken("old", 7);
    answerCheck({200, R"({"status":2,"result":{"token":"new","user_id":"8"}})"});

    // At 599 seconds the token is trusted without any request.
    kit::Clock::advance(599);
    EXPECT_TRUE(front.checkLogin());
    EXPECT_TRUE(server.requests().empty());

    // At exactly 600 seconds the check posts the old token with no parameters and adopts the
    // reply's token and the user ID, given as the string "8".
    kit::Clock::advance(1);
    EXPECT_TRUE(front.checkLogin());
    auto wire = wireRequests();
    ASSERT_EQ(wire.size(), 1u);
    EXPECT_EQ(wire[0].common["token"], kit::Value("old"));
    EXPECT_TRUE(wire[0].params.empty());
    EXPECT_EQ(front.getToken(), "new");
    EXPECT_EQ(front.getUserID(), 8);

    EXPECT_TRUE(front.checkLogin());  // the window restarted
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(LoginSession, CheckFailuresAnswerNoAndKeepTheSession) {
    const Reply failures[] = {
        {500, R"({"status":1,"result":{"token":"x","user_id":1}})"},
        {302, R"({"status":1,"result":{"token":"x","user_id":1}})"},  // no Location: a reply outside 2xx
        {200, "not json"},
        {200, R"({"status":0,"result":{"token":"x","user_id":1}})"},
        {200, R"({"result":{"token":"x","user_id":1}})"},
        {200, R"({"status":1,"result":{}})"},  // success without a token is no success
    };
    for (const auto& reply : failures) {
        front.updateToken("kept", 7);
        // 601 seconds moves each case past the trust window so checkLogin really posts.
        kit::Clock::advance(601);
        answerCheck(reply);
        EXPECT_FALSE(front.checkLogin()) << reply.body;
        EXPECT_EQ(front.getToken(), "kept");
        EXPECT_EQ(front.getUserID(), 7);
    }
}

TEST_F(LoginSession, CheckAnswersNoWhenTheServiceIsUnreachable) {
    std::string closed;
    {
        loopback::TestServer gone;
        closed = gone.baseURL();
    }
    // Points the API at a closed port so the check cannot connect.
    AppSettings::shared().set("api_base_url", closed);
    front.updateToken("kept", 7);
    kit::Clock::advance(601);
    EXPECT_FALSE(front.checkLogin());
    EXPECT_EQ(front.getToken(), "kept");
}

}  // namespace
}  // namespace coretest
