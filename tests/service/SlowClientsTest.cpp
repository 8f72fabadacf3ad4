// Clients that send a request a byte at a time: each request must arrive whole within the
// service's deadline, and while many such clients are connected, beside many idle ones, an
// ordinary request is answered.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LocalServiceFixture.h"
#include "RawConnection.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/URLConnection.h"

namespace servicetest {
namespace {

using namespace std::chrono_literals;

class SlowClients : public LocalServiceTest {
protected:
    // Sends one more byte of `request` on each connection every `pause` until `done` says so or
    // the generous wait is over: whether `done` said so.
    template <typename Done>
    static bool trickle(std::vector<std::unique_ptr<RawConnection>>& connections, const std::string& request,
                        std::chrono::milliseconds pause, Done done) {
        const auto end = std::chrono::steady_clock::now() + kGenerousWait;
        for (std::size_t sent = 0; std::chrono::steady_clock::now() < end; ++sent) {
            if (done()) return true;
            for (auto& connection : connections) connection->send(request.substr(sent % request.size(), 1));
            std::this_thread::sleep_for(pause);
        }
        return false;
    }
};

constexpr const char* kHeaders = "POST /news/count HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";

TEST_F(SlowClients, ARequestThatDoesNotArriveWholeInTimeEndsItsConnection) {
    service::Options options;
    options.requestDeadline = 1s;
    restart(options);
    const struct {
        const char* what;
        std::string sentAtOnce;  // then a byte at a time
    } cases[] = {
        {"headers", "P"},
        {"body", "POST /news/count HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<RawConnection>> connections;
        connections.push_back(std::make_unique<RawConnection>(server->port()));
        ASSERT_TRUE(connections[0]->connected());
        ASSERT_TRUE(connections[0]->send(c.sentAtOnce));
        EXPECT_TRUE(trickle(connections, c.sentAtOnce == "P" ? std::string(kHeaders) : std::string("x"), 200ms,
                            [&] { return connections[0]->endedByService(); }));
    }
    EXPECT_EQ(post("/news/count").json()["status"].intValue(), 1);
}

TEST_F(SlowClients, AHundredSlowConnectionsKeepNoOrdinaryRequestOut) {
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (int i = 0; i < 100; ++i) {
        connections.push_back(std::make_unique<RawConnection>(server->port()));
        ASSERT_TRUE(connections.back()->connected()) << i;
        ASSERT_TRUE(connections.back()->send("P"));
    }
    // The ordinary request goes out on the application's own connection while the slow ones trickle on.
    auto request = UVConnectionNotification::createURLRequest(*kit::URL::parse(server->baseURL() + "/news/count"), {});
    request.timeoutInterval = std::chrono::duration<double>(kGenerousWait).count();
    std::optional<kit::URLConnection::SyncResult> answer;
    std::thread ordinary([&] { answer = kit::URLConnection::sendSynchronousRequest(request); });
    std::atomic<bool> answered{false};
    std::thread watcher([&] {
        ordinary.join();
        answered = true;
    });
    trickle(connections, std::string(kHeaders).substr(1), 1s, [&] { return answered.load(); });
    watcher.join();
    ASSERT_TRUE(answer && answer->response);
    EXPECT_EQ(answer->response->statusCode, 200);
}

// More trickling clients than the old limit of threads, none of them cut by the deadline while the
// test runs, and a thousand kept-alive connections waiting for their next request.
TEST_F(SlowClients, ManySlowAndIdleConnectionsKeepNoOrdinaryRequestOut) {
    constexpr int kSlow = 600;
    constexpr int kIdle = 1000;
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 4 * (kSlow + kIdle)));
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    service::Options options;
    options.requestDeadline = 2 * kGenerousWait;
    options.keepAlive = 2 * std::chrono::duration_cast<std::chrono::seconds>(kGenerousWait);
    restart(options);

    std::vector<std::unique_ptr<RawConnection>> idle;
    const std::string request = "POST /news/count HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
    for (int i = 0; i < kIdle; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server->port()));
        ASSERT_TRUE(idle.back()->send(request)) << i;
    }
    for (auto& connection : idle) ASSERT_NE(connection->reply().find("HTTP/1.1 400"), std::string::npos);
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < kSlow; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server->port()));
        ASSERT_TRUE(slow.back()->connected()) << i;
        ASSERT_TRUE(slow.back()->send("P"));
    }
    auto ordinary = UVConnectionNotification::createURLRequest(*kit::URL::parse(server->baseURL() + "/news/count"), {});
    ordinary.timeoutInterval = std::chrono::duration<double>(kGenerousWait).count();
    std::optional<kit::URLConnection::SyncResult> answer;
    std::atomic<bool> answered{false};
    std::thread sender([&] {
        answer = kit::URLConnection::sendSynchronousRequest(ordinary);
        answered = true;
    });
    trickle(slow, std::string(kHeaders).substr(1), 1s, [&] { return answered.load(); });
    sender.join();
    ASSERT_TRUE(answer && answer->response);
    EXPECT_EQ(answer->response->statusCode, 200);
    EXPECT_EQ(kit::json::parse(kit::stringFromData(answer->body))["status"], kit::Value(1));
}

}  // namespace
}  // namespace servicetest
