/*
 * Tests the local service's session routes through the application's own connection: what
 * /login/check answers for valid, unknown, empty and expired tokens; which sessions a password or
 * mail change ends; the thirty-day age of a session; the unread news count; push-device
 * registration; and the pickup lists. signIn and the fixture's post carry the token that
 * UVConnection holds, and statusOf below swaps that token, so tests set it back before acting as
 * another session. Some tests change or read the store directly to arrange state or check it, and
 * the tests that need control of time restart the service with options.clock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "LocalServiceFixture.h"
#include "Accounts.h"
#include "Store.h"
#include "core/InstallIdentifier.h"
#include "core/UVConnection.h"
#include "foundation/Date.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {


using SessionRoutes = LocalServiceTest;

// post sends the token that signIn stored, so the reply's token and user id must be kDemo's.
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
    // The application's own check must succeed and leave the token and user id it holds unchanged.
    EXPECT_TRUE(UVConnection::instance().checkLogin());
    EXPECT_EQ(UVConnection::instance().getToken(), token);
    EXPECT_EQ(UVConnection::instance().getUserID(), kDemo);
}

TEST_F(SessionRoutes, LoginCheckRefusesAnUnknownOrEmptyToken) {
    // A well-formed but unknown 64-digit hexadecimal token and an empty one must each be refused
    // with exactly one message.
    for (const char* token : {"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", ""}) {
        SCOPED_TRACE(token);
        UVConnection::instance().updateToken(token, 1);
        const kit::Value reply = post("/login/check").json();
        EXPECT_EQ(reply["status"], kit::Value(0));
        EXPECT_EQ(reply["token_status"], kit::Value(0));
        EXPECT_EQ(reply["message"].count(), 1u);
    }
    // With a token the service never issued, the application's own check must return false.
    UVConnection::instance().updateToken("feedface", 1);
    kit::Clock::advance(600);
    EXPECT_FALSE(UVConnection::instance().checkLogin());
}

// A password change, and a mail address change (where a password reissue goes), ends the
// account's other sessions; a refused change ends nothing.
TEST_F(SessionRoutes, APasswordOrMailChangeEndsTheAccountsOtherSessions) {
    // Sends /login/check as `token` and returns token_status, 1 while the session lives and 0 once
    // it is ended; it leaves `token` as the client's token, so callers set their own back before
    // acting.
    const auto statusOf = [this](const std::string& token) {
        UVConnection::instance().updateToken(token, kDemo);
        return post("/login/check").json()["token_status"].integerValue();
    };
    // Each change has a refused form, which must end no session, and an accepted one, which must
    // end only the account's other sessions.
    const struct {
        const char* what;
        kit::Dict refused;
        kit::Dict changed;
    } changes[] = {
        {"password", {{"old_password", "nope1234"}, {"new_password", "secret1"}},
         {{"old_password", "demo1234"}, {"new_password", "secret1"}}},
        {"mail address", {{"mailaddress", "aki@tavelin.test"}}, {{"mailaddress", "moved@tavelin.test"}}},
    };
    // Declared outside the loop so that after it the variable still holds the session ended by the
    // last change.
    std::string elsewhere;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        // Three sessions are opened: another of kDemo, one of kAki, and last the kDemo session the
        // change is made from.
        elsewhere = signIn(kDemo);
        const std::string akis = signIn(kAki);
        const std::string here = signIn(kDemo);
        EXPECT_EQ(post("/user/modify", change.refused).json()["status"], kit::Value(0));
        EXPECT_EQ(statusOf(elsewhere), 1);
        // statusOf left `elsewhere` as the token, so the session that makes the change is set back
        // first.
        UVConnection::instance().updateToken(here, kDemo);
        ASSERT_EQ(post("/user/modify", change.changed).json()["status"], kit::Value(1));
        EXPECT_EQ(statusOf(here), 1);
        EXPECT_EQ(statusOf(akis), 1);
        // Only kDemo's other session ends; the session that made the change and kAki's session
        // live on.
        EXPECT_EQ(statusOf(elsewhere), 0);
    }
    // The ended session changes nothing more: not the mail address that a reset would go to.
    UVConnection::instance().updateToken(elsewhere, kDemo);
    // The ended session is refused with token_status 0, and the reset to that address then failing
    // shows the change never took effect.
    const kit::Value answer = post("/user/modify", {{"mailaddress", "thief@tavelin.test"}}).json();
    EXPECT_EQ(answer["status"], kit::Value(0));
    EXPECT_EQ(answer["token_status"], kit::Value(0));
    EXPECT_EQ(post("/login/send_password", {{"mailaddress", "thief@tavelin.test"}}).json()["status"], kit::Value(0));
}

TEST_F(SessionRoutes, ASessionEndsThirtyDaysAfterItsLogin) {
    // The start is read once, and the service's clock then moves only through `now`, which is
    // atomic because the service reads it on its own threads while the test writes it.
    const double opened = service::systemSeconds();
    std::atomic<double> now = opened;
    service::Options options;
    options.clock = [&now] { return now.load(); };
    restart(options);
    {
        auto store = openStore();
        // The session is opened straight in the store at `opened`, so its age is exactly now minus
        // opened.
        UVConnection::instance().updateToken(service::openSession(*store, kDemo, "tavelin", opened), kDemo);
    }
    constexpr double kDay = 24 * 60 * 60;
    // Ages around the bound: 30 days less one second (2591999 seconds) still counts, exactly 30
    // days (2592000 seconds) does not, and 400 days checks well past it.
    const std::pair<double, int> ages[] = {{0, 1}, {29 * kDay, 1}, {30 * kDay - 1, 1}, {30 * kDay, 0}, {400 * kDay, 0}};
    for (const auto& [age, signedIn] : ages) {
        SCOPED_TRACE(age / kDay);
        now = opened + age;
        const kit::Value check = post("/login/check").json();
        EXPECT_EQ(check["status"], kit::Value(signedIn));
        EXPECT_EQ(check["token_status"], kit::Value(signedIn));
        // /news/count answers status 1 either way, so its token_status alone shows whether the
        // session still counts.
        const kit::Value news = post("/news/count").json();  // answered to a guest too
        EXPECT_EQ(news["status"], kit::Value(1));
        EXPECT_EQ(news["token_status"], kit::Value(signedIn));
    }
    // A login then opens a session of its own age.
    const kit::Value login =
        post("/login/enter", {{"account_type", "tavelin"}, {"mailaddress", "demo@tavelin.test"}, {"password", "demo1234"}})
            .json();
    // A fresh login at the late clock opens a session aged from then, so it is valid although the
    // older one has expired.
    ASSERT_EQ(login["status"], kit::Value(1));
    UVConnection::instance().updateToken(login["result"]["token"].stringValue(), kDemo);
    EXPECT_EQ(post("/login/check").json()["token_status"], kit::Value(1));
}

TEST_F(SessionRoutes, NewsCountIsTheSignedInUsersUnreadNews) {
    // Before any sign-in the count is that of a guest, 0.
    EXPECT_EQ(post("/news/count").json()["result"]["count"], kit::Value(0));  // a guest

    signIn(kDemo);
    const kit::Value reply = post("/news/count").json();
    EXPECT_EQ(reply["token_status"], kit::Value(1));
    const long long unread = reply["result"]["count"].integerValue();
    ASSERT_GT(unread, 0);

    auto store = openStore();
    // Exactly one of kDemo's unread news, the one with the lowest id, is marked read, so the count
    // must drop by one.
    store->execute(
        "UPDATE news SET is_read = 1 WHERE id = (SELECT MIN(id) FROM news WHERE user_id = ? AND is_read = 0)",
        {kDemo});
    EXPECT_EQ(post("/news/count").json()["result"]["count"], kit::Value(unread - 1));
}

TEST_F(SessionRoutes, DeviceRegistrationKeepsAValidPushTokenPerInstallation) {
    // 64 hexadecimal digits, the form of a valid push token here.
    const std::string hexToken(64, 'a');
    // The cases run in order for one installation: invalid ones are refused with one message, and
    // the last one registers again with apns_allow 3. 4294967297 is 2^32 + 1 and would read as 1
    // if cut to 32 bits, so it checks that the whole value is range-checked; values sent as JSON
    // numbers instead of strings are refused too.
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
    // Two accepted registrations leave one row, keyed by the installation identifier, holding the
    // last accepted token and types.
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
    // Each recommended user must be someone other than kDemo, with a name, an image served under
    // /img/, and a mode naming which of its item lists is filled.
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
        // Every user's list in its mode must hold exactly seven items, the newest seven.
        EXPECT_EQ(user[mode].count(), 7u);  // the newest seven
        for (const auto& item : *user[mode].asArray()) {
            EXPECT_TRUE(item["id"].isInteger());
            EXPECT_TRUE(item["image"].stringValue().starts_with(server->baseURL() + "/img/"));
        }
    }
    // Some but not all recommended users are already followed by kDemo.
    EXPECT_GT(followed, 0);
    EXPECT_LT(followed, static_cast<int>(lists.count()));
    // Across the whole list, each of the three modes must appear at least once.
    EXPECT_EQ(modes.size(), 3u);
}

}  // namespace
}  // namespace servicetest
