#include <gtest/gtest.h>

#include <set>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "core/InstallIdentifier.h"
#include "core/UVConnection.h"
#include "foundation/Date.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {


using SessionRoutes = LocalServiceTest;

TEST_F(SessionRoutes, LoginCheckAnswersTheTokenAndUserOfAValidSession) {
    const std::string token = signIn(kDemo);
    const kit::Value reply = post("/login/check").json();
    EXPECT_EQ(reply["status"], kit::Value(1));
    EXPECT_EQ(reply["token_status"], kit::Value(1));
    EXPECT_EQ(reply["user_status"], kit::Value("standard"));
    EXPECT_EQ(reply["result"]["token"], kit::Value(token));
    EXPECT_EQ(reply["result"]["user_id"], kit::Value(kDemo));

    // The application's own check, once its token is old enough to be asked about.
    kit::Clock::advance(600);
    EXPECT_TRUE(UVConnection::instance().checkLogin());
    EXPECT_EQ(UVConnection::instance().getToken(), token);
    EXPECT_EQ(UVConnection::instance().getUserID(), kDemo);
}

TEST_F(SessionRoutes, LoginCheckRefusesAnUnknownOrEmptyToken) {
    for (const char* token : {"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", ""}) {
        SCOPED_TRACE(token);
        UVConnection::instance().updateToken(token, 1);
        const kit::Value reply = post("/login/check").json();
        EXPECT_EQ(reply["status"], kit::Value(0));
        EXPECT_EQ(reply["token_status"], kit::Value(0));
        EXPECT_EQ(reply["message"].count(), 1u);
    }
    UVConnection::instance().updateToken("feedface", 1);
    kit::Clock::advance(600);
    EXPECT_FALSE(UVConnection::instance().checkLogin());
}

TEST_F(SessionRoutes, NewsCountIsTheSignedInUsersUnreadNews) {
    EXPECT_EQ(post("/news/count").json()["result"]["count"], kit::Value(0));  // a guest

    signIn(kDemo);
    const kit::Value reply = post("/news/count").json();
    EXPECT_EQ(reply["token_status"], kit::Value(1));
    const long long unread = reply["result"]["count"].integerValue();
    ASSERT_GT(unread, 0);

    auto store = openStore();
    store->execute(
        "UPDATE news SET is_read = 1 WHERE id = (SELECT MIN(id) FROM news WHERE user_id = ? AND is_read = 0)",
        {kDemo});
    EXPECT_EQ(post("/news/count").json()["result"]["count"], kit::Value(unread - 1));
}

TEST_F(SessionRoutes, DeviceRegistrationKeepsAValidPushTokenPerInstallation) {
    const std::string hexToken(64, 'a');
    const struct {
        const char* name;
        kit::Dict params;
        int status;
    } cases[] = {
        {"valid", {{"apns_token", hexToken}, {"apns_allow", "7"}}, 1},
        {"no token", {{"apns_allow", "7"}}, 0},
        {"not hexadecimal", {{"apns_token", "<0123 4567>"}, {"apns_allow", "7"}}, 0},
        {"types out of range", {{"apns_token", hexToken}, {"apns_allow", "8"}}, 0},
        {"types past 32 bits", {{"apns_token", hexToken}, {"apns_allow", "4294967297"}}, 0},
        {"types as a JSON number", {{"apns_token", hexToken}, {"apns_allow", 7}}, 0},
        {"token as a JSON number", {{"apns_token", 1234}, {"apns_allow", "7"}}, 0},
        {"again, alerts off", {{"apns_token", hexToken}, {"apns_allow", "3"}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Value reply = post("/device/apns", c.params).json();
        EXPECT_EQ(reply["status"], kit::Value(c.status));
        EXPECT_EQ(reply["message"].count(), c.status == 1 ? 0u : 1u);
    }
    auto store = openStore();
    const auto devices = store->query("SELECT uuid, apns_token, apns_allow FROM devices");
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0]["uuid"], kit::Value(installIdentifier()));
    EXPECT_EQ(devices[0]["apns_token"], kit::Value(hexToken));
    EXPECT_EQ(devices[0]["apns_allow"], kit::Value(3));
}

TEST_F(SessionRoutes, PickupListsRecommendOtherUsersWithTheirNewestItems) {
    signIn(kDemo);
    const kit::Value reply = post("/pickup/lists").json();
    ASSERT_EQ(reply["status"], kit::Value(1));
    const kit::Value& lists = reply["result"]["lists"];
    ASSERT_TRUE(lists.isArray());
    ASSERT_GT(lists.count(), 0u);
    int followed = 0;
    std::set<std::string> modes;
    for (const auto& user : *lists.asArray()) {
        SCOPED_TRACE(kit::json::write(user));
        EXPECT_TRUE(user["id"].isInteger());
        EXPECT_NE(user["id"], kit::Value(kDemo));
        EXPECT_TRUE(user["name"].isString());
        EXPECT_TRUE(user["image"].stringValue().starts_with(server->baseURL() + "/img/"));
        followed += user["is_follow"].intValue();
        const std::string mode = user["mode"].stringValue();
        ASSERT_TRUE(mode == "icon" || mode == "wp" || mode == "st");
        modes.insert(mode);
        ASSERT_TRUE(user[mode].isArray());
        EXPECT_EQ(user[mode].count(), 7u);  // the newest seven
        for (const auto& item : *user[mode].asArray()) {
            EXPECT_TRUE(item["id"].isInteger());
            EXPECT_TRUE(item["image"].stringValue().starts_with(server->baseURL() + "/img/"));
        }
    }
    EXPECT_GT(followed, 0);
    EXPECT_LT(followed, static_cast<int>(lists.count()));
    EXPECT_EQ(modes.size(), 3u);
}

}  // namespace
}  // namespace servicetest
