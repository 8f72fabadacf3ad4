// A mail address is one address whatever the case of its ASCII letters: no second account takes a
// variant of a taken one, and every route that looks an address up finds it so, while rows from
// before that differ only so keep signing in each with its own spelling.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "Accounts.h"
#include "Credentials.h"
#include "LocalServiceFixture.h"
#include "SignInBackOff.h"
#include "Store.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/URLConnection.h"

namespace servicetest {
namespace {

constexpr const char* kAddressTaken = "This mail address is already registered.";

kit::Dict mailCredentials(const std::string& address, const char* password) {
    return {{"account_type", "tavelin"}, {"mailaddress", address}, {"password", password}};
}

kit::Dict mailSignUp(const std::string& address) {
    kit::Dict params = mailCredentials(address, "secret1");
    params.set("name", "Gina");
    params.set("gender_status", "2");
    params.set("country", "JP");
    return params;
}

class MailAddressCase : public LocalServiceTest {
protected:
    kit::Value reply(const std::string& path, const kit::Dict& params) { return post(path, params).json(); }
    // The user an address and password sign in as; 0 when refused, with the message.
    long long loginUser(const std::string& address, const char* password, std::string* message = nullptr) {
        const kit::Value answer = reply("/login/enter", mailCredentials(address, password));
        if (message) *message = answer["message"][0].stringValue();
        return answer["status"] == kit::Value(1) ? answer["result"]["user_id"].integerValue() : 0;
    }
    long long usersWithAddress(const std::string& address) {
        return openStore()
            ->queryRow("SELECT COUNT(*) AS n FROM users WHERE lower(mail) = lower(?)", {address})["n"]
            .integerValue();
    }
};

TEST_F(MailAddressCase, EveryRouteTakesAnAddressWhateverTheCaseOfItsLetters) {
    service::NewAccount withoutMail;
    withoutMail.name = "Fumi";
    withoutMail.created = "2026-01-01 00:00:00";
    const long long fumi = service::addAccount(*openStore(), withoutMail);
    const struct {
        const char* what;
        long long user;  // the signed-in user
        const char* path;
        kit::Dict params;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {"check", kAki, "/account/check", {{"account_type", "tavelin"}, {"mailaddress", "Demo@Tavelin.Test"}},
         kAddressTaken},
        {"sign-up", kAki, "/entry/regist", mailSignUp("DEMO@TAVELIN.TEST"), kAddressTaken},
        {"mail account added", fumi, "/account/create", mailCredentials("dEMO@tavelin.test", "secret1"), kAddressTaken},
        {"mail change", kAki, "/user/modify", {{"mailaddress", "Demo@tavelin.test"}}, kAddressTaken},
        {"password reissue", kAki, "/login/send_password", {{"mailaddress", "Demo@Tavelin.Test"}}, nullptr},
        {"sign-in", kAki, "/login/enter", mailCredentials("Demo@Tavelin.Test", "demo1234"), nullptr},
        {"own address respelt", kDemo, "/user/modify", {{"mailaddress", "DEMO@tavelin.test"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signIn(c.user);
        const kit::Value answer = reply(c.path, c.params);
        EXPECT_EQ(answer["status"].intValue(), c.message ? 0 : 1) << kit::json::write(answer);
        if (c.message) EXPECT_EQ(answer["message"][0].stringValue(), c.message);
    }
    EXPECT_EQ(loginUser("demo@tavelin.test", "demo1234"), kDemo);
    EXPECT_EQ(usersWithAddress("demo@tavelin.test"), 1);
}

// Two rows from before that differ only by case: an address spelt as one of them signs in as
// that one, with its own password alone; another spelling finds the older.
TEST_F(MailAddressCase, RowsThatDifferOnlyByCaseEachKeepSigningIn) {
    service::NewAccount twin;
    twin.mail = "Demo@tavelin.test";
    twin.password = "twin1234";
    twin.name = "Twin";
    twin.created = "2026-01-01 00:00:00";
    const long long twinID = service::addAccount(*openStore(), twin);
    const struct {
        const char* address;
        const char* password;
        long long user;  // 0: refused
    } cases[] = {
        {"demo@tavelin.test", "demo1234", kDemo}, {"Demo@tavelin.test", "twin1234", twinID},
        {"demo@tavelin.test", "twin1234", 0},     {"Demo@tavelin.test", "demo1234", 0},
        {"DEMO@TAVELIN.TEST", "demo1234", kDemo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " " + c.password);
        std::string message;
        EXPECT_EQ(loginUser(c.address, c.password, &message), c.user);
        if (!c.user) EXPECT_EQ(message, service::kWrongCredentials);
    }
}

// The failures on an address no one has are counted together whatever its letters' case.
TEST_F(MailAddressCase, AnUnknownAddressIsCountedOnceWhateverTheCaseOfItsLetters) {
    const double now = service::systemSeconds();
    service::Options options;
    options.clock = [now] { return now; };
    restart(options);
    const std::string spellings[] = {"nobody@tavelin.test", "Nobody@tavelin.test", "NOBODY@tavelin.test",
                                     "nobody@Tavelin.test", "nobody@TAVELIN.TEST", "NoBody@tavelin.test"};
    for (const std::string& address : spellings) {
        std::string message;
        EXPECT_EQ(loginUser(address, "guess1234", &message), 0);
        EXPECT_EQ(message, service::kWrongCredentials) << address;
    }
    std::string message;
    loginUser("nObOdY@tavelin.test", "guess1234", &message);
    EXPECT_EQ(message, service::kTooManyTriesText);
}

// A hundred sign-ups at once with as many spellings of one new address make one account.
TEST_F(MailAddressCase, SignUpsAtOnceWithSpellingsOfOneAddressMakeOneAccount) {
    constexpr int kSignUps = 100;
    const std::string address = "gina@tavelin.test";
    std::vector<kit::URLRequest> requests;
    for (int i = 0; i < kSignUps; ++i) {
        std::string spelling = address;
        for (std::size_t letter = 0, bit = 0; letter < spelling.size(); ++letter)
            if (std::isalpha(static_cast<unsigned char>(spelling[letter])) && (i >> bit++ & 1))
                spelling[letter] = static_cast<char>(std::toupper(static_cast<unsigned char>(spelling[letter])));
        requests.push_back(UVConnectionNotification::createURLRequest(
            *kit::URL::parse(server->baseURL() + "/entry/regist"), mailSignUp(spelling)));
    }
    std::latch ready(kSignUps);
    std::atomic<int> accepted = 0, refusedAsTaken = 0;
    std::vector<std::thread> senders;
    for (const kit::URLRequest& request : requests) {
        senders.emplace_back([&, request] {
            ready.arrive_and_wait();
            const auto result = kit::URLConnection::sendSynchronousRequest(request);
            const kit::Value answer = kit::json::parse(kit::stringFromData(result.body));
            accepted += answer["status"] == kit::Value(1);
            refusedAsTaken += answer["message"][0] == kit::Value(kAddressTaken);
        });
    }
    for (std::thread& sender : senders) sender.join();
    EXPECT_EQ(accepted.load(), 1);
    EXPECT_EQ(refusedAsTaken.load(), kSignUps - 1);
    EXPECT_EQ(usersWithAddress(address), 1);
}

// An address is found through an index, whatever the case it is given in.
TEST_F(MailAddressCase, AnAddressIsLookedUpThroughAnIndex) {
    std::string plan;
    for (const kit::Dict& step :
         openStore()->query("EXPLAIN QUERY PLAN SELECT id FROM users WHERE mail = ? COLLATE NOCASE", {"A@B.TEST"}))
        plan += step["detail"].stringValue() + "\n";
    EXPECT_NE(plan.find("INDEX users_by_mail"), std::string::npos) << plan;
}

}  // namespace
}  // namespace servicetest
