// "/login/enter" and "/login/send_password" of the local service.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "Accounts.h"
#include "RawConnection.h"
#include "SignInBackOff.h"
#include "SampleUsers.h"
#include "SocialSignInFixture.h"
#include "Store.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/URLConnection.h"

namespace servicetest {
namespace {

class LoginRoutes : public SocialSignInTest {
protected:
    // The user a login with these parameters signs in as; 0 when refused, with the message.
    long long loginUser(const kit::Dict& params, std::string* message = nullptr) {
        const kit::Value reply = post("/login/enter", params).json();
        if (message) *message = reply["message"][0].stringValue();
        if (reply["status"] != kit::Value(1)) {
            EXPECT_EQ(reply["token_status"], kit::Value(0));
            return 0;
        }
        EXPECT_EQ(reply["token_status"], kit::Value(1));
        EXPECT_EQ(reply["result"]["token"].stringValue().size(), 64u);
        return reply["result"]["user_id"].integerValue();
    }
};

kit::Dict withValue(kit::Dict params, const char* key, kit::Value value) {
    params.set(key, std::move(value));
    return params;
}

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
        {"twitter", signInAs("twitter", "1001"), 1, ""},
        {"twitter without secret", withValue(signInAs("twitter", "1001"), "token_secret", ""), 0, nullptr},
        {"facebook", signInAs("facebook", "2001"), 2, ""},
        {"tencent", signInAs("tencent", "3001"), 3, ""},
        {"facebook account linked to no one", signInAs("facebook", "3001"), 0, "This account is not registered."},
        {"empty token", withValue(signInAs("tencent", "3001"), "access_token", ""), 0,
         "The sign-in of the social network is not valid."},
        {"unknown type", {{"account_type", "mixi"}}, 0, "The account type is not known."},
        {"no type", {}, 0, nullptr},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        EXPECT_EQ(loginUser(c.params, &message), c.userID);
        if (c.message) EXPECT_EQ(message, c.message);
    }
}

// A sign-in's token must be the network's, for that very account: made up, issued to another
// account, refused by the network or not read from its answer, it is a wrong password.
TEST_F(LoginRoutes, ASocialSignInCountsOnlyWhatTheNetworkConfirms) {
    const auto madeUp = [](kit::Dict params) {
        for (const char* key : {"token_key", "token_secret", "access_token"})
            if (params.contains(key)) params.set(key, "made-up");
        return params;
    };
    const auto asAccount = [](kit::Dict params, const char* id) { return withValue(std::move(params), "sns_id", id); };
    const struct {
        const char* network;
        const char* linked;  // to a sample user
        const char* other;
    } networks_[] = {{"twitter", "1001", "1002"}, {"facebook", "2001", "2002"}, {"tencent", "3001", "3002"}};
    for (const auto& n : networks_) {
        SCOPED_TRACE(n.network);
        const std::pair<const char*, kit::Dict> refused[] = {
            {"made-up token", madeUp(signInAs(n.network, n.linked))},
            {"another account's token", asAccount(signInAs(n.network, n.other), n.linked)},
        };
        for (const auto& [name, params] : refused) {
            SCOPED_TRACE(name);
            std::string message;
            EXPECT_EQ(loginUser(params, &message), 0);
            EXPECT_EQ(message, "The mail address or the password is not correct.");
        }
    }

    // The network refuses or answers what cannot be read.
    const kit::Dict twitter = signInAs("twitter", "1001");
    for (auto fault : {twitter_standin::Fault::Unauthorized, twitter_standin::Fault::ServerError,
                       twitter_standin::Fault::Garbage}) {
        networks->twitter->setFault(fault);
        EXPECT_EQ(loginUser(twitter), 0);
    }
    networks->twitter->answerWith(R"({"id": 1001, "id_str": "1001", "screen_name": "x"})");
    EXPECT_EQ(loginUser(twitter), 1);  // the id is the network's answer's
    networks->twitter->answerWith(R"({"id": 1001, "screen_name": "x"})");
    EXPECT_EQ(loginUser(twitter), 0);
    networks->twitter->setFault(twitter_standin::Fault::None);

    const kit::Dict facebook = signInAs("facebook", "2001");
    for (auto fault : {facebook_standin::Fault::Unauthorized, facebook_standin::Fault::ServerError,
                       facebook_standin::Fault::Garbage}) {
        networks->facebook->setFault(fault);
        EXPECT_EQ(loginUser(facebook), 0);
    }
    networks->facebook->setFault(facebook_standin::Fault::None);

    const kit::Dict tencent = signInAs("tencent", "3001");
    networks->tencent->standIn.setReplies(service::tencent::StandIn::Replies::ErrorCode);
    EXPECT_EQ(loginUser(tencent), 0);
    networks->tencent->standIn.setReplies(500, R"({"ret": 0, "data": {"openid": "3001"}})");
    EXPECT_EQ(loginUser(tencent), 0);
    networks->tencent->standIn.setReplies(service::tencent::StandIn::Replies::Json);
    EXPECT_EQ(loginUser(tencent), 3);

    // Twitter's call is signed with the service's consumer: another consumer is refused.
    service::SocialNetworks otherConsumer = networks->networks();
    otherConsumer.twitterConsumerSecret = "another-secret";
    useSocialNetworks(otherConsumer);
    EXPECT_EQ(loginUser(signInAs("twitter", "1001")), 0);
}

kit::Dict mailLogin(const char* address, const char* password) {
    return {{"account_type", "tavelin"}, {"mailaddress", address}, {"password", password}};
}

constexpr const char* kWrong = "The mail address or the password is not correct.";
constexpr const char* kClosed = "Too many failed logins with this mail address. Please try again later.";

// Five failures in a row are free; each one after them closes the address for 1 s, 2 s, 4 s...,
// the right password included, registered address or not; other addresses stay open and a
// success starts the count again.
TEST_F(LoginRoutes, RepeatedFailuresCloseTheAddressForLongerEachTime) {
    std::atomic<double> now = 1'800'000'000;
    service::Options options;
    options.clock = [&now] { return now.load(); };
    restart(options);
    for (const char* address : {"demo@tavelin.test", "nobody@tavelin.test"}) {
        SCOPED_TRACE(address);
        std::string message;
        for (int failure = 1; failure <= 6; ++failure) {
            EXPECT_EQ(loginUser(mailLogin(address, "guess1234"), &message), 0);
            EXPECT_EQ(message, kWrong) << failure;
        }
        EXPECT_EQ(loginUser(mailLogin(address, "demo1234"), &message), 0);
        EXPECT_EQ(message, kClosed);
        EXPECT_EQ(loginUser(mailLogin("aki@tavelin.test", "aki1234")), kAki);
        now = now + 1;
        EXPECT_EQ(loginUser(mailLogin(address, "guess1234"), &message), 0);  // the 7th: closed for 2 s
        EXPECT_EQ(message, kWrong);
        now = now + 1.5;
        EXPECT_EQ(loginUser(mailLogin(address, "demo1234"), &message), 0);
        EXPECT_EQ(message, kClosed);
        now = now + 0.5;
    }
    EXPECT_EQ(loginUser(mailLogin("demo@tavelin.test", "demo1234")), kDemo);
    for (int failure = 1; failure <= 5; ++failure) EXPECT_EQ(loginUser(mailLogin("demo@tavelin.test", "guess1234")), 0);
    EXPECT_EQ(loginUser(mailLogin("demo@tavelin.test", "demo1234")), kDemo);
}

// A request as the bytes of one HTTP exchange that asks the service to close the connection after
// its reply, for a connection opened before it is written.
std::string closingExchange(const kit::URLRequest& request) {
    std::string bytes = "POST " + request.url.path() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const auto& [name, value] : request.headers)
        if (name != "Content-Length") bytes += name + ": " + value + "\r\n";
    return bytes + "Content-Length: " + std::to_string(request.body.size()) + "\r\n\r\n" + kit::stringFromData(request.body);
}

// The JSON of a reply read whole (null when there is none).
kit::Value replyJSON(const std::string& reply) {
    const auto body = reply.find("\r\n\r\n");
    return body == std::string::npos ? kit::Value() : kit::json::parse(reply.substr(body + 4));
}

// Every route that checks a password counts each try where it lets it through: while one guess
// past the free failures is being checked, a burst of guesses on connections opened beforehand is
// refused unheard, the right password among them, and no password of the burst is checked.
TEST_F(LoginRoutes, AGuessBurstGetsNoMoreTriesThanGuessesOneAfterAnother) {
    constexpr int kBurst = 48;
    constexpr int kRightOne = kBurst / 2;
    const struct {
        const char* what;
        const char* path;
        std::function<kit::Dict(const std::string& password)> guess;
    } routes[] = {
        {"login", "/login/enter", [](const std::string& p) { return mailLogin("demo@tavelin.test", p.c_str()); }},
        {"password change", "/user/modify",
         [](const std::string& p) { return kit::Dict{{"old_password", p}, {"new_password", "taken1234"}}; }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.what);
        std::atomic<double> now = service::systemSeconds();  // then held still: sessions opened now stay valid
        service::Options options;
        options.clock = [&now] { return now.load(); };
        options.requestDeadline = std::chrono::minutes(10);
        restart(options);
        signIn(kDemo);
        const auto framed = [&](const std::string& password) {
            return UVConnectionNotification::createURLRequest(*kit::URL::parse(server->baseURL() + route.path),
                                                              route.guess(password));
        };
        for (int failure = 1; failure <= service::SignInBackOff::kFreeFailures; ++failure)
            ASSERT_EQ(post(route.path, route.guess("guess1234")).json()["status"], kit::Value(0));

        std::atomic<int> checked = 0;
        std::promise<void> started;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        service::setDerivationHook([&](int) {
            if (checked++ > 0) return;
            started.set_value();
            released.wait();
        });
        auto held = std::async(std::launch::async, [request = framed("held1234")] {
            return kit::URLConnection::sendSynchronousRequest(request);
        });
        started.get_future().wait();
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (int i = 0; i < kBurst; ++i) {
            connections.push_back(std::make_unique<RawConnection>(server->port()));
            EXPECT_TRUE(connections.back()->connected());
        }
        std::vector<kit::URLRequest> burst;
        for (int i = 0; i < kBurst; ++i) burst.push_back(framed(i == kRightOne ? "demo1234" : "guess" + std::to_string(i)));
        for (int i = 0; i < kBurst; ++i) EXPECT_TRUE(connections[i]->send(closingExchange(burst[i])));
        int refused = 0;
        for (auto& connection : connections) {
            const kit::Value reply = replyJSON(connection->reply());
            refused += reply["status"] == kit::Value(0) && reply["message"][0] == kit::Value(kClosed);
        }
        release.set_value();
        const auto heldReply = held.get();
        service::setDerivationHook(nullptr);

        EXPECT_EQ(refused, kBurst);
        EXPECT_EQ(checked.load(), 1);
        EXPECT_EQ(kit::json::parse(kit::stringFromData(heldReply.body))["status"], kit::Value(0));
        EXPECT_TRUE(passwordSignsIn(*openStore(), "demo@tavelin.test", "demo1234"));
        now = now + 1;  // the closing ends: the right password gets through
        EXPECT_EQ(post(route.path, route.guess("demo1234")).json()["status"], kit::Value(1));
    }
}

// A login and a password change's old password count together, for the account: a mail change
// starts no new count.
TEST_F(LoginRoutes, ALoginAndAPasswordChangeShareTheAccountsCount) {
    std::atomic<double> now = service::systemSeconds();
    service::Options options;
    options.clock = [&now] { return now.load(); };
    restart(options);
    signIn(kDemo);
    for (int failure = 1; failure <= service::SignInBackOff::kFreeFailures; ++failure)
        EXPECT_EQ(post("/user/modify", {{"old_password", "guess1234"}, {"new_password", "taken1234"}}).json()["status"],
                  kit::Value(0));
    ASSERT_EQ(post("/user/modify", {{"mailaddress", "renamed@tavelin.test"}}).json()["status"], kit::Value(1));
    const auto login = [this](const char* password) {
        return post("/login/enter", mailLogin("renamed@tavelin.test", password)).json()["message"][0];
    };
    EXPECT_EQ(login("guess1234"), kit::Value(kWrong));  // the sixth try closes
    const kit::Value change = post("/user/modify", {{"old_password", "demo1234"}, {"new_password", "taken1234"}}).json();
    EXPECT_EQ(change["message"][0], kit::Value(kClosed));
    EXPECT_EQ(login("demo1234"), kit::Value(kClosed));
}

// The answer's cost tells nothing: an unknown address derives a digest of the same rounds as a
// registered one, whose password is wrong or right.
TEST_F(LoginRoutes, AnUnknownAddressCostsWhatARegisteredOneCosts) {
    std::atomic<long long> rounds = 0;
    service::setDerivationHook([&rounds](int each) { rounds += each; });
    const auto cost = [&](const kit::Dict& params) {
        const long long before = rounds;
        loginUser(params);
        return rounds - before;
    };
    const long long registered = cost(mailLogin("aki@tavelin.test", "guess1234"));
    EXPECT_GT(registered, 0);
    EXPECT_EQ(cost(mailLogin("nobody@tavelin.test", "guess1234")), registered);
    EXPECT_EQ(cost(mailLogin("aki@tavelin.test", "aki1234")), registered);
    service::setDerivationHook(nullptr);
}

// While a login's digest is derived, another user's write goes through.
TEST_F(LoginRoutes, ALoginDerivesItsDigestWithoutHoldingOffWrites) {
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> held = false;
    service::setDerivationHook([&](int) {
        if (held.exchange(true)) return;
        started.set_value();
        released.wait();
    });
    const auto login = UVConnectionNotification::createURLRequest(*kit::URL::parse(server->baseURL() + "/login/enter"),
                                                                  mailLogin("demo@tavelin.test", "demo1234"));
    signIn(kAki);
    const auto follow = UVConnectionNotification::createURLRequest(*kit::URL::parse(server->baseURL() + "/user/follow"),
                                                                   kit::Dict{{"target_user_id", "5"}});
    const auto send = [](const kit::URLRequest& request) {
        return kit::json::parse(kit::stringFromData(kit::URLConnection::sendSynchronousRequest(request).body));
    };
    auto loggedIn = std::async(std::launch::async, send, login);
    started.get_future().wait();
    auto followed = std::async(std::launch::async, send, follow);
    // A deadlock guard, not a measure: a write held behind the derivation never answers.
    const bool answered = followed.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    release.set_value();
    EXPECT_TRUE(answered);
    EXPECT_EQ(followed.get()["status"], kit::Value(1));
    EXPECT_EQ(loggedIn.get()["result"]["user_id"], kit::Value(kDemo));
    service::setDerivationHook(nullptr);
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
