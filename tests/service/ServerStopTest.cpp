// Stopping the local service while routes still run: what a route reads outlives it.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "LocalServiceFixture.h"
#include "RawConnection.h"

namespace servicetest {
namespace {

class ServerStop : public LocalServiceTest {};

// A write route held on a worker until its connection has been closed by the stop, then let go:
// it builds its session (the service's base address among it) while the server is stopping.
TEST_F(ServerStop, ARouteStillRunningWhileTheServerStopsReadsItsBaseAddress) {
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false;
    bool released = false;
    service::Options options;
    options.routeRuns = [&](std::string_view path, service::RunsOn) {
        if (path != "/user/follow") return;
        std::unique_lock lock(mutex);
        running = true;
        changed.notify_all();
        changed.wait_for(lock, kGenerousWait, [&] { return released; });
    };
    restart(options);
    signIn(kAki);

    std::thread client([&] { post("/user/follow", {{"user_id", "2"}}); });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, kGenerousWait, [&] { return running; }));
    }
    std::thread stopping([&] { server.reset(); });
    client.join();  // its connection is ended by the stop, while the route still waits
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    stopping.join();
    EXPECT_FALSE(server);
}

}  // namespace
}  // namespace servicetest
