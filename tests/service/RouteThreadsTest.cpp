// Where the local service runs a route: only a read of small cost on its connection's thread, and
// only while no write holds the data and within a bound of work; any other read, and every write,
// on a worker (but a social sign-in, on a network thread: NetworkCallsTest.cpp).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LocalServiceFixture.h"
#include "RawConnection.h"
#include "Store.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/URLConnection.h"

namespace servicetest {
namespace {

using service::RunsOn;

// Longer than any route here takes, far shorter than kGenerousWait.
constexpr auto kHeldAtMost = std::chrono::seconds(2);

class RouteThreads : public LocalServiceTest {
protected:
    void SetUp() override {
        LocalServiceTest::SetUp();
        restartRecording();
        signIn(kAki);
        post("/top/contents");  // opens a reading connection, idle from then on
        runs.clear();
    }

    // A fresh service that tells where each route runs.
    void restartRecording(service::Options options = {}) {
        options.routeRuns = [this](std::string_view path, RunsOn where) { ran(std::string(path), where); };
        restart(options);
    }

    // Called by the service as a route is about to run, the data held as it needs: a run of
    // `holdingPath` holds it until `awaitedPath` has run or kHeldAtMost is over.
    void ran(std::string path, RunsOn where) {
        std::unique_lock lock(mutex);
        runs.emplace_back(path, where);
        changed.notify_all();
        if (failingOnConnectionThread && where == RunsOn::ConnectionThread) throw service::StoreError("database is locked");
        if (path == holdingPath) changed.wait_for(lock, kHeldAtMost, [&] { return hasRun(awaitedPath); });
    }

    bool hasRun(const std::string& path) const {
        for (const auto& run : runs)
            if (run.first == path) return true;
        return false;
    }

    std::vector<std::pair<std::string, RunsOn>> recorded() {
        std::lock_guard lock(mutex);
        return runs;
    }

    // Sent from any thread: the reply's HTTP status.
    int sent(const std::string& path) {
        const auto request =
            UVConnectionNotification::createURLRequest(*kit::URL::parse(server->baseURL() + path), kit::Dict{});
        const auto result = kit::URLConnection::sendSynchronousRequest(request);
        return result.response ? result.response->statusCode : 0;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<std::string, RunsOn>> runs;
    bool failingOnConnectionThread = false;  // a run there throws as a locked file does
    std::string holdingPath;
    std::string awaitedPath;
};

TEST_F(RouteThreads, OnlyABoundedReadRunsOnItsConnectionsThread) {
    const struct {
        const char* path;
        RunsOn where;
    } cases[] = {
        {"/login/check", RunsOn::ConnectionThread},  // the session alone
        {"/user/show_status", RunsOn::ConnectionThread},
        {"/account/check", RunsOn::ConnectionThread},  // a look-up by key
        {"/news/count", RunsOn::ConnectionThread},     // a count of the user's own
        {"/top/contents", RunsOn::ConnectionThread},   // first pages, by index
        {"/category/lists", RunsOn::Worker},           // lists and searches across the items
        {"/icon/search", RunsOn::Worker},
        {"/account/friends", RunsOn::Worker},
        {"/news/allread", RunsOn::Worker},  // a write
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        {
            std::lock_guard lock(mutex);
            runs.clear();
        }
        EXPECT_EQ(post(c.path).httpStatus, 200);
        const std::vector<std::pair<std::string, RunsOn>> expected{{c.path, c.where}};
        EXPECT_EQ(recorded(), expected);
    }
}

// A connection's thread opens no reading connection: the first read runs on a worker, which does.
TEST_F(RouteThreads, ABoundedReadRunsOnAWorkerWhileNoReadingConnectionIsIdle) {
    restartRecording();
    runs.clear();
    EXPECT_EQ(post("/login/check").httpStatus, 200);
    EXPECT_EQ(post("/login/check").httpStatus, 200);
    const std::vector<std::pair<std::string, RunsOn>> expected{{"/login/check", RunsOn::Worker},
                                                               {"/login/check", RunsOn::ConnectionThread}};
    EXPECT_EQ(recorded(), expected);
}

// As when the file is locked, which a connection's thread never waits for.
TEST_F(RouteThreads, ABoundedReadThatFailsOnItsConnectionsThreadIsMadeAgainOnAWorker) {
    failingOnConnectionThread = true;
    EXPECT_EQ(post("/login/check").json()["status"], kit::Value(1));
    const std::vector<std::pair<std::string, RunsOn>> expected{{"/login/check", RunsOn::ConnectionThread},
                                                               {"/login/check", RunsOn::Worker}};
    EXPECT_EQ(recorded(), expected);
}

// The top page reads thousands of steps, the unread news a few dozen.
TEST_F(RouteThreads, ABoundedReadThatPassesItsBoundOfWorkIsMadeAgainOnAWorker) {
    service::Options options;
    options.stepsOnConnectionThread = 1000;
    restartRecording(options);
    signIn(kAki);
    post("/news/count");  // opens a reading connection, idle from then on
    runs.clear();
    EXPECT_EQ(post("/top/contents").json()["status"], kit::Value(1));
    EXPECT_EQ(post("/news/count").json()["status"], kit::Value(1));
    const std::vector<std::pair<std::string, RunsOn>> expected{{"/top/contents", RunsOn::ConnectionThread},
                                                               {"/top/contents", RunsOn::Worker},
                                                               {"/news/count", RunsOn::ConnectionThread}};
    EXPECT_EQ(recorded(), expected);
}

TEST_F(RouteThreads, ABoundedReadRunsOnAWorkerWhileAWriteHoldsTheData) {
    holdingPath = "/news/allread";
    awaitedPath = "/login/check";
    std::thread write([&] { EXPECT_EQ(sent(holdingPath), 200); });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, kGenerousWait, [&] { return hasRun(holdingPath); }));
    }
    EXPECT_EQ(sent(awaitedPath), 200);
    write.join();
    const std::vector<std::pair<std::string, RunsOn>> expected{{holdingPath, RunsOn::Worker},
                                                               {awaitedPath, RunsOn::Worker}};
    EXPECT_EQ(recorded(), expected);
}

}  // namespace
}  // namespace servicetest
