// Calls to a partner network take a few threads of their own: a network that hangs holds those and
// no worker, a call past their queue is refused as a network's failure is, and a request that asks
// no network is never queued behind them.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Credentials.h"
#include "HangingHost.h"
#include "HttpServer.h"
#include "LocalServiceFixture.h"
#include "RawConnection.h"
#include "SocialSignInFixture.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

using service::HttpServer;
using service::RunsOn;

kit::Dict mailSignIn() {
    return {{"account_type", "tavelin"}, {"mailaddress", "demo@tavelin.test"}, {"password", "demo1234"}};
}

kit::Dict withProfile(kit::Dict params) {
    params.set("name", "Gina");
    params.set("gender_status", "2");
    params.set("country", "JP");
    return params;
}

// Twitter is a host that accepts and never answers, until the test lets it go.
class HangingNetwork : public LocalServiceTest {
protected:
    void SetUp() override {
        LocalServiceTest::SetUp();
        service::SocialNetworks networks;
        networks.twitterAPIHost = hanging.host();
        useSocialNetworks(networks);
    }
    void TearDown() override {
        hanging.release();
        for (auto& signIn : signIns) signIn.join();
        LocalServiceTest::TearDown();
    }

    // Sends `count` Twitter sign-ins at once, each from a thread of its own.
    void startSignIns(int count) {
        const kit::Dict twitter{
            {"account_type", "twitter"}, {"sns_id", "1001"}, {"token_key", "key"}, {"token_secret", "secret"}};
        for (int i = 0; i < count; ++i) {
            signIns.emplace_back([this, twitter] {
                const kit::Value answer = post("/login/enter", twitter).json();
                std::lock_guard lock(mutex);
                answers.push_back(answer);
                answered.notify_all();
            });
        }
    }

    // Waits until `count` sign-ins are answered: whether they are.
    bool awaitAnswers(std::size_t count) {
        std::unique_lock lock(mutex);
        return answered.wait_for(lock, kGenerousWait, [&] { return answers.size() >= count; });
    }

    std::vector<kit::Value> answersSoFar() {
        std::lock_guard lock(mutex);
        return answers;
    }

    loopback::HangingHost hanging;
    std::vector<std::thread> signIns;
    std::mutex mutex;
    std::condition_variable answered;
    std::vector<kit::Value> answers;
};

TEST_F(HangingNetwork, SignInsPastTheShareAreRefusedAndEveryOtherRouteIsAnswered) {
    signIn(kDemo);
    const int queued = HttpServer::kNetworkThreads + HttpServer::kNetworkCallsWaiting;
    const int past = 2;
    startSignIns(queued + past);
    ASSERT_TRUE(awaitAnswers(past));  // those past the queue, at once
    ASSERT_TRUE(hanging.awaitHeld(HttpServer::kNetworkThreads, kGenerousWait));

    // Reads on a worker and on a connection's thread, a write, and a mail sign-in, while every
    // network thread waits on the host and the queue is full.
    EXPECT_EQ(post("/icon/search", {{"page", "1"}, {"limit", "60"}}).json()["status"], kit::Value(1));
    EXPECT_EQ(post("/news/count").json()["status"], kit::Value(1));
    EXPECT_EQ(post("/news/allread").json()["status"], kit::Value(1));
    EXPECT_EQ(post("/login/enter", mailSignIn()).json()["result"]["user_id"].integerValue(), kDemo);

    EXPECT_EQ(hanging.held(), HttpServer::kNetworkThreads);
    EXPECT_EQ(answersSoFar().size(), static_cast<std::size_t>(past));  // the queued ones wait
    hanging.release();
    ASSERT_TRUE(awaitAnswers(queued + past));
    for (const kit::Value& answer : answersSoFar()) {
        EXPECT_EQ(answer["status"], kit::Value(0));
        EXPECT_EQ(answer["message"][0].stringValue(), service::kWrongCredentials);
    }
}

// The networks answer; where each route ran is recorded.
class NetworkThreads : public SocialSignInTest {
protected:
    void SetUp() override {
        SocialSignInTest::SetUp();
        service::Options options;
        options.routeRuns = [this](std::string_view path, RunsOn where) {
            std::lock_guard lock(mutex);
            runs.emplace_back(path, where);
        };
        restart(options);
    }

    std::mutex mutex;
    std::vector<std::pair<std::string, RunsOn>> runs;
};

TEST_F(NetworkThreads, OnlyARequestThatAsksANetworkRunsOnANetworkThread) {
    signIn(kBen);
    const struct {
        const char* path;
        kit::Dict params;
        RunsOn where;
    } cases[] = {
        {"/login/enter", signInAs("twitter", "1001"), RunsOn::NetworkThread},
        {"/login/enter", signInAs("facebook", "2001"), RunsOn::NetworkThread},
        {"/login/enter", mailSignIn(), RunsOn::Worker},
        {"/login/enter", {{"account_type", "twitter"}, {"sns_id", "1001"}}, RunsOn::Worker},  // no token
        {"/login/enter", {{"account_type", "unknown"}, {"sns_id", "1001"}}, RunsOn::Worker},
        {"/entry/regist", withProfile(signInAs("tencent", "3009")), RunsOn::NetworkThread},
        {"/entry/regist", withProfile({{"account_type", "tavelin"}, {"mailaddress", "gina@tavelin.test"},
                                       {"password", "gina1234"}}),
         RunsOn::Worker},
        {"/account/create", signInAs("twitter", "1009"), RunsOn::NetworkThread},
        {"/account/create", {{"account_type", "tavelin"}, {"mailaddress", "ben2@tavelin.test"},
                             {"password", "ben12345"}},
         RunsOn::Worker},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (" " + kit::json::write(c.params)));
        {
            std::lock_guard lock(mutex);
            runs.clear();
        }
        EXPECT_EQ(post(c.path, c.params).httpStatus, 200);
        std::lock_guard lock(mutex);
        const std::vector<std::pair<std::string, RunsOn>> expected{{c.path, c.where}};
        EXPECT_EQ(runs, expected);
    }
}

}  // namespace
}  // namespace servicetest
