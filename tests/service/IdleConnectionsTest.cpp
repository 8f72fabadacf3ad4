// At the most connections open, only a kept-alive connection that has answered a request and waits
// for its next one gives way, the one waiting longest first; with none, a new connection waits to
// be accepted. Stopping ends every connection, however they come and go.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LocalServiceFixture.h"
#include "RawConnection.h"

namespace servicetest {
namespace {

using IdleConnections = LocalServiceTest;

constexpr const char* kRequest = "POST /news/count HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
constexpr const char* kHalfHead = "POST /news/count HTTP/1.1\r\nHost: 127";
constexpr const char* kHeadsRest = ".0.0.1\r\nContent-Length: 0\r\n\r\n";

// At most `most` connections open, none ended by the service's own clocks in the test.
service::Options atMost(std::size_t most) {
    service::Options options;
    options.mostConnections = most;
    options.keepAlive = std::chrono::seconds(600);
    options.requestDeadline = std::chrono::seconds(600);
    return options;
}

// /news/count without its parameters: answered 400 and the connection kept.
bool answered(RawConnection& connection) { return connection.reply().find("HTTP/1.1 400") != std::string::npos; }

TEST_F(IdleConnections, TheKeptConnectionWaitingLongestGivesWayToANewOne) {
    restart(atMost(3));
    std::vector<std::unique_ptr<RawConnection>> kept;
    for (int i = 0; i < 3; ++i) {
        kept.push_back(std::make_unique<RawConnection>(server->port()));
        ASSERT_TRUE(kept.back()->send(kRequest));
        ASSERT_TRUE(answered(*kept.back())) << i;
        ASSERT_TRUE(kept.back()->send(kRequest));  // kept: it answers again
        ASSERT_TRUE(answered(*kept.back())) << i;
    }
    // The most connections are open, each waiting for its next request: the first one gives way.
    RawConnection waiting(server->port());
    ASSERT_TRUE(waiting.send(kRequest));
    EXPECT_TRUE(answered(waiting));
    EXPECT_TRUE(kept[0]->ends());
    for (int i = 1; i < 3; ++i) {
        ASSERT_TRUE(kept[i]->send(kRequest));
        EXPECT_TRUE(answered(*kept[i])) << i;
    }
}

TEST_F(IdleConnections, ARequestAlreadySentIsAnsweredAtTheMost) {
    restart(atMost(1));
    for (int round = 0; round < 200; ++round) {
        RawConnection first(server->port());
        ASSERT_TRUE(first.send(kRequest));
        RawConnection second(server->port());
        ASSERT_TRUE(second.send(kRequest));
        ASSERT_TRUE(answered(first)) << round;
        ASSERT_TRUE(answered(second)) << round;
    }
}

TEST_F(IdleConnections, AKeptConnectionGoingIdlePastTheMostGivesWay) {
    restart(atMost(1));
    RawConnection busy(server->port());
    ASSERT_TRUE(busy.send(kHalfHead));
    RawConnection kept(server->port());  // one past the most, accepted as none was waiting
    ASSERT_TRUE(kept.send(kRequest));
    EXPECT_TRUE(answered(kept));
    EXPECT_TRUE(kept.ends());
    ASSERT_TRUE(busy.send(kHeadsRest));
    EXPECT_TRUE(answered(busy));
}

TEST_F(IdleConnections, WithNoneIdleANewConnectionWaitsUntilOneEnds) {
    restart(atMost(1));
    auto leaving = std::make_unique<RawConnection>(server->port());
    ASSERT_TRUE(leaving->send(kHalfHead));
    RawConnection busy(server->port());  // one past the most, accepted as none was waiting
    ASSERT_TRUE(busy.send(kHalfHead));
    RawConnection waiting(server->port());
    ASSERT_TRUE(waiting.send(kRequest));
    EXPECT_TRUE(waiting.silentFor(std::chrono::milliseconds(300)));  // not accepted
    leaving.reset();
    EXPECT_TRUE(answered(waiting));
    ASSERT_TRUE(busy.send(kHeadsRest));
    EXPECT_TRUE(answered(busy));
}

// A stop meets a connection ending or being accepted at the same moment in few trials: many.
TEST_F(IdleConnections, StoppingWhileConnectionsComeAndGoReturns) {
    constexpr int kTrials = 100;
    constexpr int kClients = 4;
    constexpr int kTogether = 6;  // a client's connections open at once, more than the most
    for (int trial = 0; trial < kTrials; ++trial) {
        restart(atMost(2));
        const int port = server->port();
        std::atomic<int> opened{0};
        std::atomic<bool> done{false};
        // Each sends half a head or a whole request, and leaves.
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                for (int i = c; !done; ++i) {
                    std::vector<std::unique_ptr<RawConnection>> together;
                    for (int k = 0; k < kTogether; ++k) {
                        together.push_back(std::make_unique<RawConnection>(port));
                        together.back()->send((i + k) % 2 == 0 ? kHalfHead : kRequest);
                        ++opened;
                    }
                }
            });
        while (opened < kClients * kTogether) std::this_thread::yield();
        server.reset();  // returns
        done = true;
        for (auto& client : clients) client.join();
    }
}

}  // namespace
}  // namespace servicetest
