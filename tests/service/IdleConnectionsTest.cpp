// Kept-alive connections that wait for their next request give way when the most connections are
// open and another one comes.
#include <gtest/gtest.h>

#include <chrono>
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

TEST_F(IdleConnections, AnIdleKeptConnectionGivesWayToAWaitingOne) {
    service::Options options;
    options.mostConnections = 3;
    options.keepAlive = std::chrono::seconds(600);  // no idle connection ends of its own in the test
    restart(options);
    std::vector<std::unique_ptr<RawConnection>> kept;
    for (int i = 0; i < 3; ++i) {
        kept.push_back(std::make_unique<RawConnection>(server->port()));
        ASSERT_TRUE(kept.back()->send(kRequest));
        ASSERT_NE(kept.back()->reply().find("HTTP/1.1 400"), std::string::npos) << i;  // answered, kept
    }
    // The most connections are open, each waiting for its next request: one of them gives way.
    RawConnection waiting(server->port());
    ASSERT_TRUE(waiting.send(kRequest));
    EXPECT_NE(waiting.reply().find("HTTP/1.1 400"), std::string::npos);
    // The one that gives way is closed on its own thread: wait for it.
    std::vector<RawConnection*> stillKept;
    const auto end = std::chrono::steady_clock::now() + kGenerousWait;
    while (stillKept.empty() && std::chrono::steady_clock::now() < end) {
        for (auto& connection : kept)
            if (!connection->endedByService()) stillKept.push_back(connection.get());
        if (stillKept.size() == kept.size()) {
            stillKept.clear();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    EXPECT_EQ(stillKept.size(), 2u);
    for (RawConnection* connection : stillKept) {
        ASSERT_TRUE(connection->send(kRequest));
        EXPECT_NE(connection->reply().find("HTTP/1.1 400"), std::string::npos);
    }
}

}  // namespace
}  // namespace servicetest
