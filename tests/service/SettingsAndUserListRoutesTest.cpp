// The account settings and user list routes of the local service: "/account/search", "/login/out",
// "/entry/draw", "/account/stop", "/user/modify", "/account/friends", "/user/search",
// "/user/follows", "/user/block" and "/user/unblock".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Accounts.h"
#include "LocalServiceFixture.h"
#include "NetworkStandIns.h"
#include "Store.h"
#include "core/UVConnection.h"

namespace servicetest {
namespace {


// Fixture over LocalServiceTest for these routes; each test starts as a guest, and a signIn makes
// the later posts in that test run as that user until the test logs out.
class SettingsRoutes : public LocalServiceTest {
protected:
    // Posts the parameters and parses the body as JSON; the empty default lets the guest checks
    // send nothing at all.
    kit::Value reply(const std::string& path, const kit::Dict& params = {}) { return post(path, params).json(); }
    // Collects result.lists[*].id in the order the reply gives; when a refused reply has no lists
    // array the if skips the loop, so the caller gets an empty vector and its comparison still
    // runs.
    static std::vector<long long> ids(const kit::Value& answer) {
        std::vector<long long> found;
        if (const kit::Array* lists = answer["result"]["lists"].asArray())
            for (const kit::Value& entry : *lists) found.push_back(entry["id"].integerValue());
        return found;
    }
};

// No signIn, so every post goes out as a guest; "/user/search" is left out because its keyword
// search answers a guest with status 1, as a later test shows.
TEST_F(SettingsRoutes, EveryRouteRefusesAGuest) {
    for (const char* path : {"/account/search", "/login/out", "/entry/draw", "/account/stop", "/user/modify",
                             "/account/friends", "/user/follows", "/user/block", "/user/unblock"}) {
        // One loop covers nine routes, so the trace names the route that failed.
        SCOPED_TRACE(path);
        const kit::Value answer = reply(path);
        EXPECT_EQ(answer["status"].integerValue(), 0);
        EXPECT_EQ(answer["message"][0].stringValue(), "Please log in again.");
    }
}

// The demo user signed in with a mail account, so the reply reports "tavelin" as the way of the
// login; the mail account is listed before the twitter link.
TEST_F(SettingsRoutes, TheAccountSearchListsTheLinkedAccountsAndTheWayOfTheLogin) {
    signIn(kDemo);
    kit::Value answer = reply("/account/search");
    ASSERT_EQ(answer["status"].integerValue(), 1);
    EXPECT_EQ(answer["login_account_type"].stringValue(), "tavelin");
    const kit::Value& lists = answer["result"]["lists"];
    ASSERT_EQ(lists.count(), 2u);
    EXPECT_EQ(lists[0]["account_type"].stringValue(), "tavelin");
    EXPECT_EQ(lists[0]["mailaddress"].stringValue(), "demo@tavelin.test");
    EXPECT_EQ(lists[1]["account_type"].stringValue(), "twitter");

    // The second half signs in through facebook id 2001, which is aki's account, to show that
    // login_account_type follows the way of the current session and not the user's first account.
    NetworkStandIns networks("key", "secret");
    useSocialNetworks(networks.networks());
    const kit::Value login = reply("/login/enter", networks.signIn("facebook", "2001"));
    ASSERT_EQ(login["status"].integerValue(), 1);
    // Installs the facebook session's token with aki's id, so the next search is sent in that
    // session.
    UVConnection::instance().updateToken(login["result"]["token"].stringValue(), static_cast<int>(kAki));
    EXPECT_EQ(reply("/account/search")["login_account_type"].stringValue(), "facebook");
}

TEST_F(SettingsRoutes, AnUnlinkRemovesTheLinkOnceAndLogoutEndsTheSession) {
    signIn(kDemo);
    // The first unlink of twitter succeeds, and the same call again is refused with the
    // not-registered message; mixi, a type the service does not take, is refused as well. After
    // this the list shrinks from two entries to one.
    EXPECT_EQ(reply("/account/stop", {{"account_type", "twitter"}})["status"].integerValue(), 1);
    EXPECT_EQ(reply("/account/stop", {{"account_type", "twitter"}})["message"][0].stringValue(),
              "This sns account is not registered.");
    EXPECT_EQ(reply("/account/stop", {{"account_type", "mixi"}})["status"].integerValue(), 0);
    EXPECT_EQ(reply("/account/search")["result"]["lists"].count(), 1u);

    // Logout is checked by its effect: the search that answered 1 just before now answers 0.
    EXPECT_EQ(reply("/login/out")["status"].integerValue(), 1);
    EXPECT_EQ(reply("/account/search")["status"].integerValue(), 0);
}

TEST_F(SettingsRoutes, WithdrawingFreesTheAddressAndEndsEveryLink) {
    signIn(kDemo);
    ASSERT_EQ(reply("/entry/draw")["status"].integerValue(), 1);
    // Reads the store directly: the address can be taken again, twitter id 1001 maps to no
    // account, and no follows row names user 1 (the demo user) on either side.
    auto data = openStore();
    EXPECT_FALSE(service::hasMailAddress(*data, "demo@tavelin.test"));
    EXPECT_FALSE(service::accountForSocial(*data, "twitter", "1001"));
    EXPECT_TRUE(data->query("SELECT 1 FROM follows WHERE user_id = 1 OR follow_id = 1").empty());
    EXPECT_EQ(reply("/account/search")["status"].integerValue(), 0);
}

TEST_F(SettingsRoutes, ModifyStoresThePushMaskTheAddressOrThePassword) {
    signIn(kDemo);
    struct Case {
        const char* name;
        kit::Dict params;
        const char* message;  // nullptr: accepted
    };
    const Case cases[] = {
        {"mask", {{"push_list", "5"}}, nullptr},
        {"mask out of range", {{"push_list", "32"}}, ""},
        {"mask as a number", {{"push_list", 5}}, ""},
        {"address taken", {{"mailaddress", "aki@tavelin.test"}}, "This mail address is already registered."},
        {"address malformed", {{"mailaddress", "demo"}}, "Email-address format is not correct"},
        {"address without a dot", {{"mailaddress", "demo@tavelin"}}, "Email-address format is not correct"},
        {"address", {{"mailaddress", "new@tavelin.test"}}, nullptr},
        {"wrong old password", {{"old_password", "nope"}, {"new_password", "secret1"}},
         "The password you put doesn't match with your registered password."},
        {"password of 16", {{"old_password", "demo1234"}, {"new_password", "1234567890123456"}},
         "Password must be between 6 and 15 characters."},
        {"password", {{"old_password", "demo1234"}, {"new_password", "secret1"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Value answer = reply("/user/modify", c.params);
        EXPECT_EQ(answer["status"].integerValue(), c.message ? 0 : 1);
        // An empty message only asserts the refusal; a non-empty one must be the first message.
        // For example "mask as a number" sends the integer 5 where "mask" sent the string "5" and
        // is refused, so this field must come as a string.
        if (c.message && *c.message) EXPECT_EQ(answer["message"][0].stringValue(), c.message);
    }
    auto data = openStore();
    // Only the accepted mask 5 is kept, so the refused 32 changed nothing. Signing in with the new
    // address and secret1 proves that both the address change and the last password change were
    // stored.
    EXPECT_EQ(data->queryRow("SELECT push_list FROM users WHERE id = 1")["push_list"].integerValue(), 5);
    EXPECT_TRUE(passwordSignsIn(*data, "new@tavelin.test", "secret1"));
}

TEST_F(SettingsRoutes, FriendsAreTheUsersLinkedToTheGivenFacebookIds) {
    signIn(kDemo);
    // friend_ids mixes an id that no one has (9999) with aki's facebook id 2001; only aki comes
    // back, with the matching sns_id and is_follow 1.
    const kit::Value answer =
        reply("/account/friends", {{"account_type", "facebook"}, {"friend_ids", kit::Array{"9999", "2001"}}});
    ASSERT_EQ(answer["status"].integerValue(), 1);
    EXPECT_EQ(ids(answer), std::vector<long long>{kAki});
    EXPECT_EQ(answer["result"]["lists"][0]["sns_id"].stringValue(), "2001");
    EXPECT_EQ(answer["result"]["lists"][0]["is_follow"].integerValue(), 1);
    // A bare string in place of an array is refused, while an empty array is accepted and lists no
    // one.
    EXPECT_EQ(reply("/account/friends", {{"account_type", "facebook"}, {"friend_ids", "2001"}})["status"].integerValue(), 0);
    EXPECT_EQ(ids(reply("/account/friends", {{"account_type", "facebook"}, {"friend_ids", kit::Array()}})).size(), 0u);
}

// Pages start at 0 and count is the total and not the rows on the page: user 2's follow list with
// limit 2 gives 1 and 3 on page 0 and 4 on page 1, and the count is 3 both times. Likes are
// counted per mode, so target 1 has four under "icon" and none under "wp".
TEST_F(SettingsRoutes, UserSearchPagesEachKindOfList) {
    signIn(kDemo);
    struct Case {
        const char* name;
        kit::Dict params;
        std::vector<long long> users;
        long long count;
    };
    const Case cases[] = {
        {"follow", {{"type", "follow"}, {"target_user_id", "2"}, {"page", "0"}, {"limit", "2"}}, {1, 3}, 3},
        {"follow, page 1", {{"type", "follow"}, {"target_user_id", "2"}, {"page", "1"}, {"limit", "2"}}, {4}, 3},
        {"follower", {{"type", "follower"}, {"target_user_id", "1"}, {"page", "0"}, {"limit", "20"}}, {2, 6}, 2},
        {"like", {{"type", "like"}, {"target_id", "1"}, {"mode", "icon"}, {"page", "0"}, {"limit", "20"}}, {2, 3, 4, 5}, 4},
        {"like of another kind", {{"type", "like"}, {"target_id", "1"}, {"mode", "wp"}, {"page", "0"}, {"limit", "20"}},
         {}, 0},
        {"block", {{"type", "block"}, {"page", "0"}, {"limit", "10"}}, {4, 5}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Value answer = reply("/user/search", c.params);
        EXPECT_EQ(ids(answer), c.users);
        EXPECT_EQ(answer["result"]["count"].integerValue(), c.count);
        // The echoed page is checked only when rows came back; the string "0" or "1" in the params
        // is read as an integer to compare.
        if (!c.users.empty()) EXPECT_EQ(answer["result"]["page"].integerValue(), c.params["page"].integerValue());
    }
    // A negative page is refused rather than clamped to 0.
    EXPECT_EQ(reply("/user/search", {{"type", "follow"}, {"target_user_id", "2"}, {"page", "-1"}})["status"].integerValue(), 0);
}

// No signIn: the keyword search answers a guest. "YUKI" and "yuki" both count 21, so matching
// ignores case, and page 1 with limit 20 holds the one left over. "%" finds nothing, so it is
// matched as a character and not as a wildcard.
TEST_F(SettingsRoutes, UserSearchByKeywordFindsTheNamesHoldingIt) {
    const struct {
        const char* keyword;
        const char* page;
        std::size_t listed;
        long long count;
    } cases[] = {{"sora", "0", 20, 20}, {"YUKI", "0", 20, 21}, {"yuki", "1", 1, 21}, {"sora 1", "0", 11, 11},
                 {"%", "0", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.page);
        const kit::Value answer =
            reply("/user/search", {{"type", "keyword"}, {"keyword", c.keyword}, {"page", c.page}, {"limit", "20"}});
        ASSERT_EQ(answer["status"].integerValue(), 1);
        EXPECT_EQ(ids(answer).size(), c.listed);
        EXPECT_EQ(answer["result"]["count"].integerValue(), c.count);
    }
    // A keyword search without a keyword is refused.
    EXPECT_EQ(reply("/user/search", {{"type", "keyword"}})["status"].integerValue(), 0);
}

TEST_F(SettingsRoutes, FollowsTakeAListAndBlocksToggle) {
    signIn(kDemo);
    // The list holds the user's own id 1, ids 4 and 5, and the unknown 999; only 4 and 5 are
    // reported as followed, and the call still succeeds.
    const kit::Value follows = reply("/user/follows", {{"target_user_ids", kit::Array{"1", "4", "5", "999"}}});
    ASSERT_EQ(follows["status"].integerValue(), 1);
    const kit::Value& followed = follows["result"]["target_user_ids"];
    ASSERT_EQ(followed.count(), 2u);
    EXPECT_EQ(followed[0].integerValue(), 4);
    EXPECT_EQ(followed[1].integerValue(), 5);
    EXPECT_EQ(reply("/user/follows", {{"target_user_ids", kit::Array()}})["status"].integerValue(), 1);
    // An empty list succeeds, but one unreadable id refuses the whole call.
    EXPECT_EQ(reply("/user/follows", {{"target_user_ids", kit::Array{"x"}}})["status"].integerValue(), 0);

    // Unblocking echoes the target. Blocking 4 again brings the list back to 4 and 5, with 4 first
    // although it was blocked last; blocking oneself (id 1) is refused.
    EXPECT_EQ(reply("/user/unblock", {{"target_user_id", "4"}})["result"]["target_user_id"].integerValue(), 4);
    EXPECT_EQ(ids(reply("/user/search", {{"type", "block"}})), std::vector<long long>{5});
    EXPECT_EQ(reply("/user/block", {{"target_user_id", "4"}})["status"].integerValue(), 1);
    EXPECT_EQ(reply("/user/block", {{"target_user_id", "1"}})["message"][0].stringValue(), "You cannot block yourself.");
    EXPECT_EQ(ids(reply("/user/search", {{"type", "block"}})), (std::vector<long long>{4, 5}));
}

// The list is followed in one go: a refused id leaves every other unfollowed too.
TEST_F(SettingsRoutes, AFollowListWithAnUnreadableIdFollowsNoOne) {
    signIn(kDemo);
    auto data = openStore();
    ASSERT_TRUE(data);
    // Counts the demo user's follows rows anew on each call, so before and after can be compared.
    const auto follows = [&] { return data->query("SELECT follow_id FROM follows WHERE user_id = ?", {kDemo}).size(); };
    const std::size_t before = follows();
    // "x" comes after 4 and 5, yet the row count does not change; the same list without "x" then
    // adds exactly two rows.
    EXPECT_EQ(reply("/user/follows", {{"target_user_ids", kit::Array{"4", "5", "x"}}})["status"].integerValue(), 0);
    EXPECT_EQ(follows(), before);
    EXPECT_EQ(reply("/user/follows", {{"target_user_ids", kit::Array{"4", "5"}}})["status"].integerValue(), 1);
    EXPECT_EQ(follows(), before + 2);
}

}  // namespace
}  // namespace servicetest
