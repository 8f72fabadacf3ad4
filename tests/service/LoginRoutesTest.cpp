// "/login/enter" and "/login/send_password" of the local service.
#include <gtest/gtest.h>

#include "LocalServiceFixture.h"

namespace servicetest {
namespace {

class LoginRoutes : public LocalServiceTest {};

struct LoginCase {
    const char* name;
    kit::Dict params;
    int userID;  // 0: refused
    const char* message;
};

TEST_F(LoginRoutes, EachWayLogsInOrIsRefusedWithAMessage) {
    const LoginCase cases[] = {
        {"mail", {{"account_type", "tavelin"}, {"mailaddress", "aki@tavelin.test"}, {"password", "aki1234"}}, 2, ""},
        {"wrong password", {{"account_type", "tavelin"}, {"mailaddress", "aki@tavelin.test"}, {"password", "ben1234"}}, 0,
         "The mail address or the password is not correct."},
        {"unknown mail", {{"account_type", "tavelin"}, {"mailaddress", "x@tavelin.test"}, {"password", "aki1234"}}, 0,
         "The mail address or the password is not correct."},
        {"password as a number", {{"account_type", "tavelin"}, {"mailaddress", "aki@tavelin.test"}, {"password", 7}},
         0, nullptr},
        {"twitter", {{"account_type", "twitter"}, {"sns_id", "1001"}, {"token_key", "k"}, {"token_secret", "s"}}, 1, ""},
        {"twitter without secret", {{"account_type", "twitter"}, {"sns_id", "1001"}, {"token_key", "k"}}, 0, nullptr},
        {"facebook", {{"account_type", "facebook"}, {"sns_id", "2001"}, {"access_token", "t"}}, 2, ""},
        {"tencent", {{"account_type", "tencent"}, {"sns_id", "3001"}, {"access_token", "t"}}, 3, ""},
        {"facebook id of tencent", {{"account_type", "facebook"}, {"sns_id", "3001"}, {"access_token", "t"}}, 0,
         "This account is not registered."},
        {"empty token", {{"account_type", "tencent"}, {"sns_id", "3001"}, {"access_token", ""}}, 0,
         "The sign-in of the social network is not valid."},
        {"unknown type", {{"account_type", "mixi"}}, 0, "The account type is not known."},
        {"no type", {}, 0, nullptr},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Value reply = post("/login/enter", c.params).json();
        if (c.userID == 0) {
            EXPECT_EQ(reply["status"], kit::Value(0));
            EXPECT_EQ(reply["token_status"], kit::Value(0));
            if (c.message) EXPECT_EQ(reply["message"][0].stringValue(), c.message);
            continue;
        }
        EXPECT_EQ(reply["status"], kit::Value(1));
        EXPECT_EQ(reply["token_status"], kit::Value(1));
        EXPECT_EQ(reply["result"]["user_id"].intValue(), c.userID);
        EXPECT_EQ(reply["result"]["token"].stringValue().size(), 64u);
    }
}

TEST_F(LoginRoutes, SendPasswordKnowsOnlyRegisteredAddresses) {
    EXPECT_EQ(post("/login/send_password", {{"mailaddress", "demo@tavelin.test"}}).json()["status"], kit::Value(1));
    for (const char* address : {"nobody@tavelin.test", "", " demo@tavelin.test"}) {
        const kit::Value reply = post("/login/send_password", {{"mailaddress", address}}).json();
        EXPECT_EQ(reply["status"], kit::Value(0)) << address;
        EXPECT_EQ(reply["message"][0].stringValue(), "This mail address is not registered.");
    }
    EXPECT_EQ(post("/login/send_password").json()["status"], kit::Value(0));
}

}  // namespace
}  // namespace servicetest
