// "/account/create", "/user/follow" and "/user/unfollow" of the local service.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Accounts.h"
#include "SocialSignInFixture.h"
#include "Store.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

// Fixture over SocialSignInTest; the helpers build mail and social sign-in parameters and add a
// user who has no mail account, for the cases that may add one.
class SignUpRoutes : public SocialSignInTest {
protected:
    // A user who signed up through a social network only: no mail account.
    long long addUserWithoutMail() {
        auto store = openStore();
        // The expectation records a failed open, and the guard then returns 0 instead of
        // dereferencing a null store.
        EXPECT_TRUE(store);
        service::NewAccount fumi;
        fumi.name = "Fumi";
        fumi.created = "2026-01-01 00:00:00";
        // addAccount returns the new user's id; the account has only a name, so it can still take
        // a mail address and new links.
        return store ? service::addAccount(*store, fumi) : 0;
    }

    kit::Value reply(const std::string& path, const kit::Dict& params) { return post(path, params).json(); }

    // The user a login with these parameters signs in as; 0 when refused.
    long long loginUser(const kit::Dict& params) { return reply("/login/enter", params)["result"]["user_id"].integerValue(); }

    // A sign-in with a token the network issued to the account; "" for `token` sends that instead.
    kit::Dict twitter(const char* id) { return signInAs("twitter", id); }
    // std::nullopt keeps the access_token that signInAs put in; any string, the empty one too,
    // replaces it.
    kit::Dict social(const char* network, const char* id, std::optional<std::string> token = std::nullopt) {
        kit::Dict params = signInAs(network, id);
        if (token) params.set("access_token", *token);
        return params;
    }
};

// The parameters a mail account takes, both for signing up and for logging in.
kit::Dict mail(const char* address, const char* password) {
    return {{"account_type", "tavelin"}, {"mailaddress", address}, {"password", password}};
}

// Adds the three profile fields; the defaults, gender "2" and country "JP", are values the sign-up
// route accepts.
kit::Dict withProfile(kit::Dict params, const char* name = "Gina", const char* gender = "2", const char* country = "JP") {
    params.set("name", name);
    params.set("gender_status", gender);
    params.set("country", country);
    return params;
}

// One "/account/create" attempt: who is signed in, what is sent and the refusal expected.
struct CreateCase {
    const char* name;
    long long user;  // the signed-in user; -1: the user without mail, 0: a guest
    kit::Dict params;
    const char* message;  // nullptr: accepted; "": refused for a malformed parameter
};

TEST_F(SignUpRoutes, CreateAddsAnAccountToTheSignedInUserOrSaysWhyNot) {
    const long long fumi = addUserWithoutMail();
    // The cases share state and run in order: "mail added" gives fumi an address, so "second mail"
    // is refused, and fumi's accepted twitter, facebook and tencent links are checked after the
    // loop.
    const CreateCase cases[] = {
        {"guest", 0, mail("new@tavelin.test", "secret1"), "Please log in again."},
        {"address taken", -1, mail("aki@tavelin.test", "secret1"), "This mail address is already registered."},
        {"malformed address", -1, mail("new@tavelin", "secret1"), "Email-address format is not correct"},
        {"address with a space", -1, mail("new @tavelin.test", "secret1"), "Email-address format is not correct"},
        {"password of 5", -1, mail("new@tavelin.test", "12345"), "Password must be between 6 and 15 characters."},
        {"password of 16", -1, mail("new@tavelin.test", "1234567890123456"),
         "Password must be between 6 and 15 characters."},
        {"password as a number", -1, {{"account_type", "tavelin"}, {"mailaddress", "new@tavelin.test"}, {"password", 7}},
         ""},
        {"mail added", -1, mail("new@tavelin.test", "secret1"), nullptr},
        {"second mail", -1, mail("other@tavelin.test", "secret2"), "This account already has a mail address."},
        {"user with mail", 2, mail("other@tavelin.test", "secret2"), "This account already has a mail address."},
        {"facebook of aki", -1, social("facebook", "2001"), "This sns account has already been used."},
        {"twitter of demo", -1, twitter("1001"), "This sns account has already been used."},
        {"twitter without secret", -1, {{"account_type", "twitter"}, {"sns_id", "9001"}, {"token_key", "k"}}, ""},
        {"tencent without token", -1, social("tencent", "9001", ""), "The sign-in of the social network is not valid."},
        {"unknown type", -1, social("mixi", "9001"), "The account type is not known."},
        {"twitter linked", -1, twitter("9001"), nullptr},
        {"facebook linked", -1, social("facebook", "9002"), nullptr},
        {"tencent linked", -1, social("tencent", "9003"), nullptr},
        {"own facebook again", 2, social("facebook", "2001"), nullptr},
    };
    long long signedIn = 0;
    for (const CreateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // -1 maps to fumi. signIn runs only when the user changes and is not 0, so the first case,
        // with signedIn still 0, is posted as a guest.
        const long long user = c.user < 0 ? fumi : c.user;
        if (user != signedIn && user != 0) signIn(user);
        signedIn = user;
        const kit::Value answer = reply("/account/create", c.params);
        // Compares the whole status value, so a status of the wrong type fails too.
        EXPECT_EQ(answer["status"], kit::Value(c.message ? 0 : 1));
        if (c.message && *c.message) {
            EXPECT_EQ(answer["message"][0].stringValue(), c.message);
        }
    }
    // Each way fumi added now signs in as fumi; aki's own facebook account still signs in as user
    // 2, so linking it again left it with aki.
    EXPECT_EQ(loginUser(mail("new@tavelin.test", "secret1")), fumi);
    EXPECT_EQ(loginUser(twitter("9001")), fumi);
    EXPECT_EQ(loginUser(social("facebook", "9002")), fumi);
    EXPECT_EQ(loginUser(social("tencent", "9003")), fumi);
    EXPECT_EQ(loginUser(social("facebook", "2001")), 2);
}

TEST_F(SignUpRoutes, CheckTellsWhetherAnAddressOrSocialAccountIsFree) {
    // No signIn: the check answers a guest. The last case leaves out mailaddress and is refused
    // with no message checked.
    const std::pair<kit::Dict, const char*> cases[] = {
        {{{"account_type", "tavelin"}, {"mailaddress", "new@tavelin.test"}}, nullptr},
        {{{"account_type", "tavelin"}, {"mailaddress", "aki@tavelin.test"}}, "This mail address is already registered."},
        {{{"account_type", "tavelin"}, {"mailaddress", "aki"}}, "Email-address format is not correct"},
        {{{"account_type", "facebook"}, {"sns_id", "9001"}}, nullptr},
        {{{"account_type", "facebook"}, {"sns_id", "2001"}}, "This sns account has already been used."},
        {{{"account_type", "twitter"}, {"sns_id", "1001"}}, "This sns account has already been used."},
        {{{"account_type", "tencent"}, {"sns_id", "3001"}}, "This sns account has already been used."},
        {{{"account_type", "twitter"}, {"sns_id", "3001"}}, nullptr},
        {{{"account_type", "tencent"}, {"sns_id", ""}}, "The sign-in of the social network is not valid."},
        {{{"account_type", "mixi"}, {"sns_id", "1"}}, "The account type is not known."},
        {{{"account_type", "tavelin"}}, ""},
    };
    for (const auto& [params, message] : cases) {
        SCOPED_TRACE(kit::json::write(kit::Value(params)));
        const kit::Value answer = reply("/account/check", params);
        EXPECT_EQ(answer["status"], kit::Value(message ? 0 : 1));
        if (message && *message) {
            EXPECT_EQ(answer["message"][0].stringValue(), message);
        }
    }
}

TEST_F(SignUpRoutes, RegistCreatesASignedInUserForEachWayOrSaysWhyNot) {
    // Every refusal also reports token_status 0, so a refused sign-up never opens a session.
    // Gender "3" and country "USA" are refused, and "jp" in lower case is refused for the country
    // even with gender "0".
    const std::pair<kit::Dict, const char*> refused[] = {
        {withProfile(mail("aki@tavelin.test", "secret1")), "This mail address is already registered."},
        {withProfile(mail("gina@tavelin.test", "short")), "Password must be between 6 and 15 characters."},
        {withProfile(mail("gina@tavelin.test", "12345678\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80")),
         "Password must be between 6 and 15 characters."},  // 16 units, 12 characters
        {withProfile(social("facebook", "2001")), "This sns account has already been used."},
        {withProfile(social("tencent", "9003", "")), "The sign-in of the social network is not valid."},
        {withProfile(twitter("9001"), " "), "Please enter your user name."},
        {withProfile(twitter("9001"), "Gina", "0", "jp"), "Please indicate your country of residence."},
        {withProfile(twitter("9001"), "Gina", "3"), ""},
        {withProfile(twitter("9001"), "Gina", "1", "USA"), ""},
        {twitter("9001"), ""},
    };
    for (const auto& [params, message] : refused) {
        SCOPED_TRACE(kit::json::write(kit::Value(params)));
        const kit::Value answer = reply("/entry/regist", params);
        EXPECT_EQ(answer["status"], kit::Value(0));
        EXPECT_EQ(answer["token_status"], kit::Value(0));
        if (*message) {
            EXPECT_EQ(answer["message"][0].stringValue(), message);
        }
    }

    // The accepted sign-ups include gender "0" and country "0", so "0" passes where "jp" and "USA"
    // did not.
    const kit::Dict ways[] = {withProfile(mail("gina@tavelin.test", "secret1")), withProfile(twitter("9001"), "Hana", "0", "0"),
                              withProfile(social("facebook", "9002")), withProfile(social("tencent", "9003"))};
    auto store = openStore();
    for (const kit::Dict& params : ways) {
        SCOPED_TRACE(kit::json::write(kit::Value(params)));
        const kit::Value answer = reply("/entry/regist", params);
        ASSERT_EQ(answer["status"], kit::Value(1));
        EXPECT_EQ(answer["token_status"], kit::Value(1));
        const long long user = answer["result"]["user_id"].integerValue();
        // Each new user gets a 64-character token and a session (token_status 1).
        EXPECT_EQ(answer["result"]["token"].stringValue().size(), 64u);
        // Logging in with the same parameters reaches the same user, so the mail or social account
        // was stored with it.
        EXPECT_EQ(loginUser(params), user);
        const kit::Dict row = store->queryRow(
            "SELECT name, gender_status, country FROM users JOIN profiles ON profiles.user_id = users.id WHERE id = ?",
            {user});
        EXPECT_EQ(row["name"], params["name"]);
        // gender_status is stored as an integer and sent as text, so it is compared through
        // to_string.
        EXPECT_EQ(std::to_string(row["gender_status"].integerValue()), params["gender_status"].stringValue());
        EXPECT_EQ(row["country"], params["country"]);
        // The same sign-up again is refused, since its address or social account is now in use.
        EXPECT_EQ(reply("/entry/regist", params)["status"], kit::Value(0));  // taken now
    }
}

// Every way of giving an address takes and refuses the same ones: a signing-up guest's, one added to
// a user who signed up through a social network, and a new one for a mail account. Letters of other
// scripts that look like Latin ones are letters; invisible characters and empty labels are refused.
TEST_F(SignUpRoutes, EveryWayOfGivingAnAddressRefusesTheSameOnes) {
    // taken means the way accepted the address; local goes right after the way's name, so each way
    // tries its own address.
    const struct {
        const char* what;
        const char* local;  // after the way's own name
        const char* domain;
        bool taken;
    } addresses[] = {
        {"plain", "", "tavelin.test", true},
        {"a Cyrillic a in the domain", "", "t\xD0\xB0velin.test", true},
        {"a Greek omicron in the name", "\xCE\xBF", "tavelin.test", true},
        {"a zero-width space", "\xE2\x80\x8B", "tavelin.test", false},
        {"a soft hyphen", "", "tave\xC2\xADlin.test", false},
        {"a right-to-left override", "\xE2\x80\xAE", "tavelin.test", false},
        {"a word joiner", "", "tavelin\xE2\x81\xA0.test", false},
        {"a byte order mark", "\xEF\xBB\xBF", "tavelin.test", false},
        {"a dot at the end", "", "tavelin.test.", false},
        {"a dot at the start", "", ".tavelin.test", false},
        {"an empty label", "", "tavelin..test", false},
        {"a C1 control", "\xC2\x80", "tavelin.test", false},
        {"a next line", "\xC2\x85", "tavelin.test", false},
        {"a no-break space", "\xC2\xA0", "tavelin.test", false},
        {"an ideographic space", "", "tavelin\xE3\x80\x80.test", false},
        {"a line separator", "\xE2\x80\xA8", "tavelin.test", false},
        {"a paragraph separator", "", "tavelin.test\xE2\x80\xA9", false},
        {"a tab", "\t", "tavelin.test", false},
    };
    // user 0 signs in a new user without mail each time, since "/account/create" gives a user one
    // address only.
    const struct {
        const char* name;
        long long user;  // the signed-in user; 0: a new one without mail each time
        const char* path;
        kit::Dict (*params)(const std::string& address);
    } ways[] = {
        {"check", kAki, "/account/check",
         [](const std::string& address) { return kit::Dict{{"account_type", "tavelin"}, {"mailaddress", address}}; }},
        {"signup", kAki, "/entry/regist",
         [](const std::string& address) { return withProfile(mail(address.c_str(), "secret1")); }},
        {"linked", 0, "/account/create", [](const std::string& address) { return mail(address.c_str(), "secret1"); }},
        {"change", kAki, "/user/modify",
         [](const std::string& address) { return kit::Dict{{"mailaddress", address}}; }},
    };
    for (const auto& a : addresses) {
        for (const auto& way : ways) {
            const std::string address = way.name + std::string(a.local) + "@" + a.domain;
            SCOPED_TRACE(std::string(a.what) + ", " + way.name);
            signIn(way.user ? way.user : addUserWithoutMail());
            const kit::Value answer = reply(way.path, way.params(address));
            // Every refusal must carry the format message and not, say, the taken-address one.
            EXPECT_EQ(answer["status"], kit::Value(a.taken ? 1 : 0)) << kit::json::write(answer);
            if (!a.taken) EXPECT_EQ(answer["message"][0].stringValue(), "Email-address format is not correct");
        }
    }
}

// Linking another person's account (or one they may have later) needs that account's token:
// a made-up token, or one the network issued to another account, links nothing.
TEST_F(SignUpRoutes, ALinkOrASignUpNeedsTheNetworksWordForTheAccount) {
    // Counts all users, so the end can show that no refused sign-up added one.
    const auto usersNow = [&] { return openStore()->queryRow("SELECT COUNT(*) AS n FROM users")["n"].integerValue(); };
    const long long users = usersNow();
    signIn(kDan);
    for (const char* network : {"twitter", "facebook", "tencent"}) {
        SCOPED_TRACE(network);
        // madeUp keeps id 9001 but replaces whichever token fields the network uses;
        // anotherAccounts sends tokens issued to 9002 under sns_id 9001.
        kit::Dict madeUp = signInAs(network, "9001");
        for (const char* key : {"token_key", "token_secret", "access_token"})
            if (madeUp.contains(key)) madeUp.set(key, "made-up");
        kit::Dict anotherAccounts = signInAs(network, "9002");
        anotherAccounts.set("sns_id", "9001");
        for (const kit::Dict& params : {madeUp, anotherAccounts}) {
            for (const char* path : {"/account/create", "/entry/regist"}) {
                SCOPED_TRACE(path);
                const kit::Value answer = reply(path, withProfile(params));
                EXPECT_EQ(answer["status"], kit::Value(0));
                EXPECT_EQ(answer["message"][0].stringValue(), "The mail address or the password is not correct.");
            }
        }
        // After the refused attempts, 9001 still belongs to no account.
        EXPECT_EQ(reply("/login/enter", signInAs(network, "9001"))["message"][0].stringValue(),
                  "This account is not registered.");
    }
    EXPECT_EQ(usersNow(), users);
}

TEST_F(SignUpRoutes, ANewLinkReplacesTheUsersEarlierAccountOfThatNetwork) {
    signIn(1);
    // User 1's twitter link is 1001; linking 1002 moves the link, so 1002 signs in as user 1 and
    // 1001 signs in as no one.
    ASSERT_EQ(reply("/account/create", twitter("1002"))["status"], kit::Value(1));
    EXPECT_EQ(loginUser(twitter("1002")), 1);
    EXPECT_EQ(loginUser(twitter("1001")), 0);
}

TEST_F(SignUpRoutes, FollowAndUnfollowAnswerWithTheTargetAndChangeTheFollows) {
    // Checks a single follows row straight from the store, with a new connection for each check.
    const auto follows = [&](long long user, long long target) {
        auto store = openStore();
        return !store->queryRow("SELECT 1 FROM follows WHERE user_id = ? AND follow_id = ?", {user, target}).empty();
    };
    EXPECT_EQ(reply("/user/follow", {{"target_user_id", "5"}})["message"][0].stringValue(), "Please log in again.");
    signIn(1);
    // Follow twice, then unfollow twice: every call answers status 1 with the target, so repeating
    // either one is not refused, and the row is there only after a follow.
    for (const char* path : {"/user/follow", "/user/follow", "/user/unfollow", "/user/unfollow"}) {
        SCOPED_TRACE(path);
        const kit::Value answer = reply(path, {{"target_user_id", "5"}});
        EXPECT_EQ(answer["status"], kit::Value(1));
        EXPECT_EQ(answer["result"]["target_user_id"], kit::Value(5));
        EXPECT_EQ(follows(1, 5), std::string_view(path) == "/user/follow");
    }
    EXPECT_TRUE(follows(1, 2));  // others untouched

    // The refusals cover the user's own id, an unknown user, a number instead of a string, a
    // string that is not all digits, id 0 and no value; nullptr means only the status is checked.
    const std::pair<kit::Value, const char*> refused[] = {
        {kit::Value("1"), "You cannot follow yourself."},
        {kit::Value("999"), "This user does not exist."},
        {kit::Value(5), nullptr},
        {kit::Value("5x"), nullptr},
        {kit::Value("0"), nullptr},
        {kit::Value(), nullptr},
    };
    for (const auto& [target, message] : refused) {
        SCOPED_TRACE(target.stringValue());
        for (const char* path : {"/user/follow", "/user/unfollow"}) {
            const kit::Value answer = reply(path, {{"target_user_id", target}});
            EXPECT_EQ(answer["status"], kit::Value(0));
            if (message) {
                EXPECT_EQ(answer["message"][0].stringValue(), message);
            }
        }
    }
}

}  // namespace
}  // namespace servicetest
