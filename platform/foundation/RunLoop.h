#pragma once
// The main run loop. One loop, on the main thread: posted tasks run in order, timers fire when the
// Clock reaches their date (a frozen clock fires them only when a test advances it), and libcurl
// transfers make progress inside the same loop, so every callback arrives on the main thread.
// A nested run (runUntil) takes over until its condition holds, for the few modal flows that
// wait in place. Other threads may only post(); runInBackground() is the way to leave the loop.
#include <functional>
#include <memory>
#include <optional>
#include <string>

typedef void CURL;

namespace kit {

class Timer;

class RunLoop {
public:
    static RunLoop& main();

    // Runs `task` on the loop after the tasks already posted. Safe from any thread.
    void post(std::function<void()> task);

    // Runs the loop until stop() is called.
    void run();
    void stop();

    // One turn: posted tasks, due timers, transfers; waits at most maxWaitSeconds (wall clock)
    // for something to do when nothing is ready. Returns true when it did any work.
    bool runOnce(double maxWaitSeconds = 0);

    // The wall-clock cap of every wait that only guards against a hang: far above what any wait
    // takes on a loaded machine, and short enough that a hang is told within a test's time limit.
    static constexpr double kHangGuardSeconds = 45;

    // Nested run until `done()` holds or wallCapSeconds of wall clock pass; true when done() held.
    bool runUntil(const std::function<bool()>& done, double wallCapSeconds = kHangGuardSeconds);

    // Runs until idle() holds or the wall-clock cap passes; true when it became idle.
    bool runUntilIdle(double wallCapSeconds = kHangGuardSeconds);

    // Nothing is left to do now: nothing is posted, no timer is due, no transfer runs and every
    // background job's result has run. Timers due later do not count as work.
    bool idle() const;

    // What keeps the loop from being idle, for a guard that gave up: "2 posted tasks, 1 transfer,
    // 1 background job"; empty when idle.
    std::string pendingWork() const;

    // Transfers: the loop drives `easy` with libcurl's multi interface (at most four connections to
    // a host at once, kept for reuse; further transfers wait for one) and calls `done` with its
    // CURLcode on the loop when it ends (the easy is out of the multi by then, so `done` may free
    // or re-add it). removeTransfer() drops it without calling `done`; it may be called from the
    // easy's own curl callbacks, but the easy is then freed later (from a posted task). Adding an easy
    // that is already running calls the second `done` with CURLE_FAILED_INIT.
    void addTransfer(CURL* easy, std::function<void(int curlCode)> done);
    void removeTransfer(CURL* easy);
    std::size_t transferCount() const;

    // The fire date of the earliest scheduled timer, if any.
    std::optional<double> nextTimerDate() const;

    // Jobs of runInBackground, started by any thread of the process, whose result has not run
    // on this loop yet (queued, running, or posted and waiting its turn).
    std::size_t backgroundJobs() const;

    // For tests: drops every posted task, timer and transfer, and the results of the background
    // jobs as they are posted, until no job is left or wallCapSeconds pass; true when none is left.
    [[nodiscard]] bool reset(double wallCapSeconds = kHangGuardSeconds);

    ~RunLoop();

private:
    RunLoop();
    friend class Timer;
    struct State;
    std::unique_ptr<State> state_;
};

// A timer on the main loop, made by its factories and alive while scheduled. `onTimeout` runs on
// the loop; a repeating timer reschedules itself from its fire date. invalidate() is final.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    static std::shared_ptr<Timer> createSingleShot(double seconds, std::function<void()> onTimeout);
    static std::shared_ptr<Timer> createRepeating(double interval, std::function<void()> onTimeout);

    void invalidate();
    bool isValid() const { return valid_; }
    double interval() const { return interval_; }
    double fireDate() const { return fireDate_; }

    std::function<void()> onTimeout;

private:
    Timer() = default;
    friend class RunLoop;
    double interval_ = 0;
    double fireDate_ = 0;
    bool repeats_ = false;
    bool valid_ = true;
};

// performSelector:afterDelay: — a single-shot timer whose handle may be dropped.
std::shared_ptr<Timer> performAfterDelay(double seconds, std::function<void()> task);

// Runs `job` on a worker thread, then `done(result)` on the main loop. Jobs not started when the
// process exits are dropped; running ones are waited for.
template <class Job, class Done>
void runInBackground(Job job, Done done);

// Runs every job queued or running on the workers to its end, then ends the workers (work
// started later gets new ones). The application's shutdown calls it, before static objects go;
// the `done` calls the jobs post stay on the main loop.
void finishBackgroundWork();

namespace detail {
// Counts one background job while any copy lives: the job carries it into the task that delivers
// its result, so the job counts until that task runs (or is dropped).
using JobTicket = std::shared_ptr<void>;
void startWorker(std::function<void(JobTicket)> work);
}  // namespace detail

template <class Job, class Done>
void runInBackground(Job job, Done done) {
    detail::startWorker([job = std::move(job), done = std::move(done)](detail::JobTicket ticket) mutable {
        auto result = std::make_shared<decltype(job())>(job());
        RunLoop::main().post([done = std::move(done), result, ticket = std::move(ticket)]() mutable {
            ticket.reset();  // a nested run in `done` does not wait for its own job
            done(std::move(*result));
        });
    });
}

}  // namespace kit
