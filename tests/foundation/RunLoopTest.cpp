#include "foundation/RunLoop.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "foundation/Date.h"
#include "support/SandboxFixture.h"

namespace {

using kit::Clock;
using kit::RunLoop;
using kit::Timer;

// Used as a wait limit that would exceed the suite's time limit, so a missed wakeup shows up as a
// timeout rather than a quiet pass.
constexpr double kHour = 3600;

// Reads steady_clock, not kit::Clock, so it measures real elapsed seconds even while the kit Clock
// is frozen.
double wallNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

class RunLoopTest : public support::SandboxTest {
protected:
    RunLoop& loop = RunLoop::main();
};

TEST_F(RunLoopTest, PostedTasksRunInOrderAndLaterPostsWaitTheirTurn) {
    std::vector<int> order;
    // A task posted while a turn runs joins the queue behind what was already there, so runOnce
    // runs 1 and 2 but leaves 3 for a later turn.
    loop.post([&] {
        order.push_back(1);
        loop.post([&] { order.push_back(3); });
    });
    loop.post([&] { order.push_back(2); });
    EXPECT_TRUE(loop.runOnce());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // With the queue empty, runOnce reports that it did nothing.
    EXPECT_FALSE(loop.runOnce());
}

TEST_F(RunLoopTest, PostFromAnotherThreadWakesABlockedLoop) {
    std::atomic<bool> ran{false};
    // The poster sleeps first, so the main thread is most likely already blocked in runOnce when
    // the post arrives.
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        loop.post([&] { ran = true; });
    });
    // A loop the post failed to wake would sleep out the hour, past the suite's time limit.
    while (!ran) loop.runOnce(kHour);
    poster.join();
    EXPECT_TRUE(ran);
}

TEST_F(RunLoopTest, StopEndsRun) {
    int turns = 0;
    loop.post([&] { ++turns; });
    // stop() is posted behind the counting task, so run() ends after exactly one turn of counting.
    loop.post([&] { loop.stop(); });
    loop.run();
    EXPECT_EQ(turns, 1);
}

TEST_F(RunLoopTest, SingleShotFiresOnceWhenTheFrozenClockReachesIt) {
    int fired = 0;
    auto timer = Timer::createSingleShot(5, [&] { ++fired; });
    // A timer that is not yet due does not count as pending work, so the loop is idle at once.
    EXPECT_TRUE(loop.runUntilIdle());
    // Trace: at 4.9 s the 5 s timer is not due; after another 0.1 s it fires once and becomes
    // invalid; ten more seconds bring no second fire.
    Clock::advance(4.9);
    loop.runUntilIdle();
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer->isValid());
    Clock::advance(0.1);
    loop.runUntilIdle();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
    Clock::advance(10);
    loop.runUntilIdle();
    EXPECT_EQ(fired, 1);
}

TEST_F(RunLoopTest, FrozenClockNeverMakesTheLoopWaitForATimer) {
    int fired = 0;
    auto timer = Timer::createSingleShot(0.01, [&] { ++fired; });
    const double start = wallNow();
    // The frozen clock never reaches 0.01 s, so runUntil waits out its 0.3 s wall cap and returns
    // false. The loop does not sleep toward the timer's due time and return early.
    EXPECT_FALSE(loop.runUntil([&] { return fired > 0; }, 0.3));
    EXPECT_GE(wallNow() - start, 0.25);
    EXPECT_EQ(fired, 0);
}

// Trace with interval 1: due at start+1, fires; at start+1.4 nothing is due; at start+2 it fires
// and is next due at start+3. After jumping to start+5.5 the beats at 3, 4 and 5 produce a single
// fire, and the next date is start+6 on the grid, not now+1 = start+6.5. At start+6 it fires a
// fourth time.
TEST_F(RunLoopTest, RepeatingTimerFiresPerIntervalWithoutDriftOrBursts) {
    const double start = Clock::now();
    int fired = 0;
    auto timer = Timer::createRepeating(1, [&] { ++fired; });
    Clock::advance(1);
    loop.runUntilIdle();
    EXPECT_EQ(fired, 1);
    Clock::advance(0.4);
    loop.runUntilIdle();
    EXPECT_EQ(fired, 1);
    Clock::advance(0.6);
    loop.runUntilIdle();
    EXPECT_EQ(fired, 2);
    EXPECT_DOUBLE_EQ(timer->fireDate(), start + 3);

    Clock::advance(3.5);  // three beats missed: one fire, then back on the grid
    loop.runUntilIdle();
    EXPECT_EQ(fired, 3);
    EXPECT_DOUBLE_EQ(timer->fireDate(), start + 6);
    Clock::advance(0.5);
    loop.runUntilIdle();
    EXPECT_EQ(fired, 4);
    timer->invalidate();
}

TEST_F(RunLoopTest, DueTimersFireInFireDateOrderThenCreationOrder) {
    std::vector<std::string> order;
    // Created out of date order on purpose; one runOnce fires all four by date, and the equal
    // dates of b1 and b2 keep creation order.
    auto c = Timer::createSingleShot(3, [&] { order.push_back("c"); });
    auto a = Timer::createSingleShot(1, [&] { order.push_back("a"); });
    auto b1 = Timer::createSingleShot(2, [&] { order.push_back("b1"); });
    auto b2 = Timer::createSingleShot(2, [&] { order.push_back("b2"); });
    Clock::advance(5);
    loop.runOnce();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b1", "b2", "c"}));
}

TEST_F(RunLoopTest, InvalidatedTimerNeverFiresAndReleasesItsHandler) {
    int fired = 0;
    auto token = std::make_shared<int>(0);
    auto timer = Timer::createSingleShot(1, [&fired, token] { ++fired; });
    std::weak_ptr<Timer> weak = timer;
    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
    // A use_count of 1 means the timer has already destroyed its copy of the closure, and with it
    // the captured token.
    EXPECT_EQ(token.use_count(), 1);
    timer.reset();
    // Once the last handle is dropped the timer is freed, so the loop held no strong reference to
    // an invalidated timer.
    EXPECT_TRUE(weak.expired());
    Clock::advance(2);
    loop.runUntilIdle();
    EXPECT_EQ(fired, 0);
}

TEST_F(RunLoopTest, RepeatingTimerCanInvalidateItselfFromItsHandler) {
    int fired = 0;
    std::shared_ptr<Timer> timer;
    // The handler reads timer through the reference capture, so timer must be assigned before the
    // first fire.
    timer = Timer::createRepeating(1, [&] {
        ++fired;
        timer->invalidate();
    });
    for (int i = 0; i < 3; ++i) {
        Clock::advance(1);
        loop.runUntilIdle();
    }
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, DroppedHandleStillFiresAndTheTimerIsFreedAfterwards) {
    int fired = 0;
    // The returned shared_ptr is not kept, yet the timer stays alive until it fires, and is
    // released right after.
    std::weak_ptr<Timer> weak = kit::performAfterDelay(1, [&] { ++fired; });
    EXPECT_FALSE(weak.expired());
    Clock::advance(1);
    loop.runUntilIdle();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(RunLoopTest, TimerScheduledDuringATurnWaitsForTheNextTurn) {
    int fired = 0;
    std::function<void()> chain = [&] {
        ++fired;
        // Each fire schedules a new zero-delay timer, which must not fire within the same turn, or
        // runOnce would never end.
        kit::performAfterDelay(0, chain);
    };
    kit::performAfterDelay(0, chain);
    loop.runOnce();
    EXPECT_EQ(fired, 1);
    loop.runOnce();
    EXPECT_EQ(fired, 2);
    // The chain always leaves one timer armed; reset clears it and reports success.
    EXPECT_TRUE(loop.reset());
}

TEST_F(RunLoopTest, RealClockTimerEndsTheWaitWhenDue) {
    // From here the kit Clock follows real time, so the 0.1 s timer comes due without advance().
    Clock::useSystemTime();
    bool fired = false;
    const double start = wallNow();
    auto timer = Timer::createSingleShot(0.1, [&] { fired = true; });
    // A wait that overlooked the timer would sleep out the hour, past the suite's time limit.
    while (!fired) loop.runOnce(kHour);
    EXPECT_GE(wallNow() - start, 0.09);  // not before it was due; a busy machine only adds to it
}

TEST_F(RunLoopTest, NestedRunUntilTakesOverUntilItsConditionHolds) {
    std::vector<std::string> order;
    bool innerDone = false;
    bool outerDone = false;
    loop.post([&] {
        order.push_back("outer start");
        // The nested runUntil keeps serving the queue, so the second task runs inside the first
        // one before it resumes.
        EXPECT_TRUE(loop.runUntil([&] { return innerDone; }));
        order.push_back("outer resumed");
        outerDone = true;
    });
    loop.post([&] {
        order.push_back("inner");
        innerDone = true;
    });
    EXPECT_TRUE(loop.runUntil([&] { return outerDone; }));
    EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner", "outer resumed"}));
}

TEST_F(RunLoopTest, NestedRunInsideATimerFiresTheOtherDueTimers) {
    bool second = false;
    bool sawSecond = false;
    // Both timers are due at the same date; the nested run inside the first handler still fires
    // the other one, so a timer being fired does not block the rest.
    auto first = Timer::createSingleShot(1, [&] { sawSecond = loop.runUntil([&] { return second; }); });
    auto other = Timer::createSingleShot(1, [&] { second = true; });
    Clock::advance(1);
    loop.runOnce();
    EXPECT_TRUE(sawSecond);
}

TEST_F(RunLoopTest, RunUntilGivesUpAtItsWallCap) {
    const double start = wallNow();
    // A condition that never holds makes runUntil return false once its 0.2 s cap is spent.
    EXPECT_FALSE(loop.runUntil([] { return false; }, 0.2));
    EXPECT_GE(wallNow() - start, 0.19);
}

TEST_F(RunLoopTest, RunUntilIdleIgnoresLaterTimersAndStopsAtItsCap) {
    // A repeating timer 60 s away is not due, so it does not keep the loop busy.
    auto later = Timer::createRepeating(60, [] {});
    EXPECT_TRUE(loop.runUntilIdle());

    // The task re-posts itself on every run, so the queue never empties and runUntilIdle(0.2)
    // gives up with false.
    std::function<void()> forever = [&] { loop.post(forever); };
    loop.post(forever);
    EXPECT_FALSE(loop.runUntilIdle(0.2));
    EXPECT_TRUE(loop.reset());
    // reset invalidates every timer, even one that was never due.
    EXPECT_FALSE(later->isValid());
}

TEST_F(RunLoopTest, ResetDropsTasksAndTimers) {
    int ran = 0;
    loop.post([&] { ++ran; });
    auto timer = Timer::createSingleShot(1, [&] { ++ran; });
    EXPECT_TRUE(loop.reset());
    Clock::advance(2);
    // Advancing past the timer's date shows reset removed it rather than merely skipping one turn.
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, BackgroundResultArrivesOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workedOn;
    std::thread::id deliveredOn;
    int result = 0;
    // The work function runs off the main thread; its return value is passed to the second
    // function, which the loop calls on the main thread.
    kit::runInBackground([] { return std::make_pair(std::this_thread::get_id(), 42); },
                         [&](std::pair<std::thread::id, int> r) {
                             workedOn = r.first;
                             result = r.second;
                             deliveredOn = std::this_thread::get_id();
                         });
    ASSERT_TRUE(loop.runUntil([&] { return result != 0; }));
    EXPECT_EQ(result, 42);
    EXPECT_NE(workedOn, mainThread);
    EXPECT_EQ(deliveredOn, mainThread);
}

// A job still running is work left: the loop is not idle until its result has been delivered.
TEST_F(RunLoopTest, IdleWaitsForABackgroundJobsResult) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool delivered = false;
    // The comma expression blocks until release, then returns 1.
    kit::runInBackground([released] { return released.wait(), 1; }, [&](int) { delivered = true; });
    EXPECT_EQ(loop.backgroundJobs(), 1u);
    // The job is held, so the 0.05 s cap runs out with work still pending.
    EXPECT_FALSE(loop.runUntilIdle(0.05));  // the job cannot end before it is released
    EXPECT_FALSE(delivered);
    release.set_value();
    ASSERT_TRUE(loop.runUntilIdle());
    EXPECT_TRUE(delivered);
    EXPECT_EQ(loop.backgroundJobs(), 0u);
}

// A job counts until its result has run on the main thread: its result posted and still queued
// keeps the loop busy whatever order the loop reads its work in.
TEST_F(RunLoopTest, APostedResultCountsAsAJobUntilItRuns) {
    bool delivered = false;
    kit::runInBackground([] { return 1; }, [&](int) { delivered = true; });
    // finishBackgroundWork returns once the job has ended, leaving its result queued on the loop.
    kit::finishBackgroundWork();  // the job has ended and posted its result
    EXPECT_EQ(loop.backgroundJobs(), 1u);
    EXPECT_FALSE(loop.idle());
    ASSERT_TRUE(loop.runOnce());
    EXPECT_TRUE(delivered);
    EXPECT_EQ(loop.backgroundJobs(), 0u);
    EXPECT_TRUE(loop.idle());
}

// A job that does not end holds reset() only up to its cap, which then says what was left.
TEST_F(RunLoopTest, ResetGivesUpOnAJobThatDoesNotEndAndDropsItsResultLater) {
    std::promise<void> release;
    bool delivered = false;
    kit::runInBackground([held = release.get_future().share()] { return held.wait(), 1; }, [&](int) { delivered = true; });
    // The held job keeps reset from finishing within 0.05 s; reset returns false and pendingWork
    // names the job.
    EXPECT_FALSE(loop.reset(0.05));
    EXPECT_EQ(loop.pendingWork(), "1 background job");
    release.set_value();
    // Once the job ends, reset succeeds and the result it posted is never delivered, as the final
    // check confirms.
    EXPECT_TRUE(loop.reset());  // its result is dropped
    EXPECT_EQ(loop.pendingWork(), "");
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_FALSE(delivered);
}

TEST_F(RunLoopTest, PendingWorkNamesWhatKeepsTheLoopBusy) {
    loop.post([] {});
    loop.post([] {});
    // A zero delay is already due on the frozen clock; the 60 s timer is not, so it is left out of
    // the summary.
    auto due = Timer::createSingleShot(0, [] {});
    auto later = Timer::createSingleShot(60, [] {});
    // Counts are listed by kind, with a plural only where the count is above one.
    EXPECT_EQ(loop.pendingWork(), "2 posted tasks, 1 due timer");
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(loop.pendingWork(), "");
}

TEST_F(RunLoopTest, ManyBackgroundJobsAllReport) {
    int reported = 0;
    for (int i = 0; i < 20; ++i) {
        kit::runInBackground([i] { return i; }, [&](int) { ++reported; });
    }
    EXPECT_TRUE(loop.runUntil([&] { return reported == 20; }));
}

TEST_F(RunLoopTest, FinishingBackgroundWorkRunsEveryQueuedJobAndWhatTheyStart) {
    std::atomic<int> ran = 0;
    std::promise<void> release;
    // The held job occupies a worker until release, while the thirty others queue behind it.
    kit::runInBackground([held = release.get_future().share()] { return held.wait(), 0; }, [](int) {});
    for (int i = 0; i < 30; ++i) {
        kit::runInBackground(
            [&ran] {
                ++ran;
                // A job that starts another: that one is finished too.
                kit::runInBackground([&ran] { return ++ran; }, [](int) {});
                return 0;
            },
            [](int) {});
    }
    release.set_value();
    // Thirty outer jobs plus the thirty they start give 60. finishBackgroundWork must also wait
    // for jobs queued while it runs.
    kit::finishBackgroundWork();
    EXPECT_EQ(ran.load(), 60);
    // The pool takes work again afterwards.
    int result = 0;
    kit::runInBackground([] { return 7; }, [&](int r) { result = r; });
    // The cap of 10 s lets a slow machine deliver the result before runUntil gives up.
    EXPECT_TRUE(loop.runUntil([&] { return result == 7; }, 10));
}

// Transfers.

size_t appendBody(char* data, size_t size, size_t count, void* body) {
    // As a libcurl write callback it must return the full byte count it was given; any other value
    // makes curl fail the transfer.
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// curl_easy_cleanup runs when the returned handle goes out of scope. body must outlive every
// transfer that uses this handle.
Easy makeEasy(const std::string& url, std::string* body) {
    Easy easy(curl_easy_init(), &curl_easy_cleanup);
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, body);
    return easy;
}

class RunLoopTransferTest : public RunLoopTest {
protected:
    std::string fileURL(const std::string& name, const std::string& content) {
        const auto path = home / name;
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before the URL is used.
        std::ofstream(path) << content;
        return "file://" + path.string();
    }
};

TEST_F(RunLoopTransferTest, FinishedTransferReportsItsCodeOnce) {
    std::string body;
    auto easy = makeEasy(fileURL("a.txt", "hello"), &body);
    std::vector<int> codes;
    loop.addTransfer(easy.get(), [&](int code) { codes.push_back(code); });
    EXPECT_EQ(loop.transferCount(), 1u);
    EXPECT_TRUE(loop.runUntilIdle());
    // done runs once with CURLE_OK, and the transfer leaves the loop's count afterwards.
    EXPECT_EQ(codes, (std::vector<int>{CURLE_OK}));
    EXPECT_EQ(body, "hello");
    EXPECT_EQ(loop.transferCount(), 0u);
}

TEST_F(RunLoopTransferTest, FailedTransferReportsTheCurlError) {
    std::string body;
    auto easy = makeEasy("file://" + (home / "missing").string(), &body);
    int result = -1;
    loop.addTransfer(easy.get(), [&](int code) { result = code; });
    EXPECT_TRUE(loop.runUntil([&] { return result != -1; }));
    // A missing file is reported through done as curl's own error code.
    EXPECT_EQ(result, CURLE_FILE_COULDNT_READ_FILE);
}

TEST_F(RunLoopTransferTest, DoneMayStartTheSameEasyAgain) {
    std::string body;
    auto easy = makeEasy(fileURL("again.txt", "x"), &body);
    int finished = 0;
    std::function<void(int)> done = [&](int) {
        // Re-adding from inside done works because the first transfer has already left the loop.
        // The counter stops the chain at two runs, so body ends as "xx".
        if (++finished == 1) loop.addTransfer(easy.get(), done);
    };
    loop.addTransfer(easy.get(), done);
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(body, "xx");
}

TEST_F(RunLoopTransferTest, AddingARunningEasyAgainFailsOnlyTheSecondCaller) {
    std::string body;
    auto easy = makeEasy(fileURL("twice.txt", "y"), &body);
    std::vector<int> first, second;
    loop.addTransfer(easy.get(), [&](int code) { first.push_back(code); });
    // The handle is still running, so only this second call fails, with CURLE_FAILED_INIT, while
    // the first completes normally.
    loop.addTransfer(easy.get(), [&](int code) { second.push_back(code); });
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(first, (std::vector<int>{CURLE_OK}));
    EXPECT_EQ(second, (std::vector<int>{CURLE_FAILED_INIT}));
}

TEST_F(RunLoopTransferTest, DoneMayRemoveAnotherTransfer) {
    std::string bodyA, bodyB;
    auto a = makeEasy(fileURL("a.txt", "a"), &bodyA);
    auto b = makeEasy(fileURL("b.txt", "b"), &bodyB);
    int calls = 0;
    // Whichever transfer finishes first removes the other, whose done is then never called, so
    // exactly one call happens.
    loop.addTransfer(a.get(), [&](int) {
        ++calls;
        loop.removeTransfer(b.get());
    });
    loop.addTransfer(b.get(), [&](int) {
        ++calls;
        loop.removeTransfer(a.get());
    });
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loop.transferCount(), 0u);
}

TEST_F(RunLoopTransferTest, ResetDropsTransfersWithoutCallingDone) {
    std::string body;
    auto easy = makeEasy(fileURL("r.txt", "r"), &body);
    bool called = false;
    loop.addTransfer(easy.get(), [&](int) { called = true; });
    EXPECT_TRUE(loop.reset());
    EXPECT_EQ(loop.transferCount(), 0u);
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_FALSE(called);
}

// A loopback server: /slow answers after a pause, /stream sends chunks until told to stop.
class LoopbackServer {
public:
    LoopbackServer() {
        // The 200 ms pause gives the loop time to block waiting on the socket.
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            res.set_content("late", "text/plain");
        });
        server_.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                sink.write("chunk", 5);
                // The stream ends only after about 1000 bytes, i.e. some 200 writes with 10 ms
                // pauses, so it is still running when a test cancels it.
                if (offset >= 5 * 200) sink.done();
                return true;
            });
        });
        server_.set_keep_alive_max_count(1);  // no idle connection holds up stop()
        // Binding to any free port on loopback avoids clashes between runs; the chosen port feeds
        // url().
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // stop() must come before join(), since listen_after_bind only returns once the server is
        // stopped.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// On a quiet loop it waits on the transfer's socket; on a loop that never runs out of tasks the
// transfer still goes on.
TEST_F(RunLoopTransferTest, LoopWaitsOnTheSocketsOfASlowServerAndGoesOnWhenBusy) {
    LoopbackServer server;
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "busy" : "quiet");
        std::string body;
        auto easy = makeEasy(server.url("/slow"), &body);
        int result = -1;
        loop.addTransfer(easy.get(), [&](int code) { result = code; });
        std::function<void()> task = [&] {
            // While the transfer is pending the task re-posts itself, keeping the queue non-empty
            // so the loop never blocks on the socket.
            if (result == -1) loop.post(task);
        };
        if (busy) loop.post(task);
        EXPECT_TRUE(loop.runUntil([&] { return result != -1; }));
        EXPECT_EQ(result, CURLE_OK);
        EXPECT_EQ(body, "late");
    }
}

// Context for the write callback: the loop to remove from, the handle to remove, and how many
// writes happened.
struct StreamCancel {
    RunLoop* loop;
    CURL* easy;
    int writes = 0;
};

size_t removeOnFirstWrite(char*, size_t size, size_t count, void* context) {
    auto* cancel = static_cast<StreamCancel*>(context);
    // Removes the transfer from inside curl's own write callback, yet still returns the full size,
    // so curl is not asked to abort.
    if (++cancel->writes == 1) cancel->loop->removeTransfer(cancel->easy);
    return size * count;
}

TEST_F(RunLoopTransferTest, TransferCanRemoveItselfFromItsOwnWriteCallback) {
    LoopbackServer server;
    std::string unused;
    auto easy = makeEasy(server.url("/stream"), &unused);
    StreamCancel cancel{&loop, easy.get()};
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &removeOnFirstWrite);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &cancel);
    bool called = false;
    loop.addTransfer(easy.get(), [&](int) { called = true; });
    EXPECT_TRUE(loop.runUntil([&] { return cancel.writes > 0; }));
    EXPECT_EQ(loop.transferCount(), 0u);
    // A further 0.2 s of running shows no late done call and no further writes after the removal.
    loop.runUntil([] { return false; }, 0.2);
    EXPECT_FALSE(called);
    EXPECT_EQ(cancel.writes, 1);
    // The handle is freed only after it has left the loop.
    easy.reset();

    // The loop carries on with other transfers.
    std::string body;
    auto next = makeEasy(server.url("/slow"), &body);
    int result = -1;
    loop.addTransfer(next.get(), [&](int code) { result = code; });
    EXPECT_TRUE(loop.runUntil([&] { return result != -1; }));
    EXPECT_EQ(body, "late");
}

}  // namespace
