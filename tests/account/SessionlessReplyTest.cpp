// An accepted login or sign-up reply that grants no session (no token or no user id) is a failed
// communication: nothing is stored and the user stays a guest.
#include <gtest/gtest.h>

#include "AccountScreenFixture.h"
#include "TestServer.h"
#include "account/MemberRegistrationSecondViewController.h"
#include "core/AppSettings.h"
#include "core/UVConnection.h"
#include "foundation/UserDefaults.h"

namespace accounttest {
namespace {

// One reply body, with a name used by the failure output and the test names.
struct SessionlessReply {
    const char* name;
    const char* body;
};

// gtest calls PrintTo to print a parameter; printing only the name keeps messages short.
void PrintTo(const SessionlessReply& c, std::ostream* out) { *out << c.name; }

class SessionlessReplies : public AccountScreenTest, public testing::WithParamInterface<SessionlessReply> {
protected:
    // From here on the application's requests of `path` are answered with the case's body.
    void answerWithTheCase(const std::string& path) {
        standIn_ = std::make_unique<loopback::TestServer>();
        standIn_->on("POST", path, [body = std::string(GetParam().body)](const loopback::RecordedRequest&) {
            return loopback::Reply{200, body};
        });
        AppSettings::shared().set("api_base_url", standIn_->baseURL());
    }
    // A guest after a failed connection: the alert says so, the login flag is off, the stored user
    // id is "0", and the connection holds user id 0 and an empty token.
    static void expectAGuestAfterAFailedConnection() {
        EXPECT_EQ(alertTitle(), "Connection failed.");
        const auto& defaults = kit::UserDefaults::standard();
        EXPECT_FALSE(defaults.boolForKey("Login_Status"));
        EXPECT_EQ(defaults.stringForKey("User_ID"), "0");
        EXPECT_EQ(UVConnection::instance().getUserID(), 0);
        EXPECT_EQ(UVConnection::instance().getToken(), "");
    }

private:
    std::unique_ptr<loopback::TestServer> standIn_;
};

TEST_P(SessionlessReplies, TheMailLoginFails) {
    auto login = openFromToolbar();
    answerWithTheCase("/login/enter");
    typeInto(login->mailField(), "demo@tavelin.test");
    typeInto(login->passwordField(), "demo1234");
    tapTitled("Login");
    // The welcome message of a successful login must not appear.
    EXPECT_NE(alertMessage(), "Welcome to Tavelin!");
    expectAGuestAfterAFailedConnection();
}

TEST_P(SessionlessReplies, TheSignUpFails) {
    auto second = MemberRegistrationSecondViewController::create();
    second->setSns_type("tavelin");
    // The profile step is given the first step's data directly, without the mail form.
    second->setRegistrationData({{"mailaddress", "gina@tavelin.test"}, {"password", "secret1"}});
    show(second);
    typeInto(second->nameField(), "Gina");
    // Each picker is opened and closed with OK, so both choices are made before signing up.
    for (const char* choice : {"Gender", "Country"}) {
        tapTitled(choice);
        tapTitled("OK");
    }
    answerWithTheCase("/entry/regist");
    tapTitled("Sign up");
    EXPECT_NE(alertTitle(), "Sign up successful!");
    expectAGuestAfterAFailedConnection();
    // A failed sign-up presents nothing over the profile step.
    EXPECT_FALSE(second->presentedViewController());  // no recommended users
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SessionlessReplies,
    testing::Values(SessionlessReply{"NullResult", R"({"status":1,"result":null})"},
                    SessionlessReply{"NoResult", R"({"status":1})"},
                    SessionlessReply{"ArrayResult", R"({"status":1,"result":[{"token":"t0k3n","user_id":7}]})"},
                    SessionlessReply{"TextResult", R"({"status":1,"result":"t0k3n"})"},
                    SessionlessReply{"EmptyToken", R"({"status":1,"result":{"token":"","user_id":7}})"},
                    SessionlessReply{"NumberToken", R"({"status":1,"result":{"token":12345,"user_id":7}})"},
                    SessionlessReply{"NoUserId", R"({"status":1,"result":{"token":"t0k3n"}})"},
                    SessionlessReply{"UserIdZero", R"({"status":1,"result":{"token":"t0k3n","user_id":0}})"},
                    SessionlessReply{"NegativeUserId", R"({"status":1,"result":{"token":"t0k3n","user_id":-7}})"},
                    // The reply-wide rules take a `token_status` 1 for a valid session.
                    SessionlessReply{"NullResultWithAValidTokenStatus",
                                     R"({"status":1,"token_status":1,"result":null})"}),
    [](const testing::TestParamInfo<SessionlessReply>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace accounttest
