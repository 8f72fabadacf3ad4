#include "foundation/RunLoop.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/Date.h"

namespace kit {
namespace {

constexpr double kMinimumInterval = 0.0001;  // the shortest repeat interval, as the platform's
constexpr double kConditionCheck = 0.05;     // longest wait before a nested run re-checks its condition
constexpr double kLongestWait = 3600;
constexpr long kConnectionsPerHost = 4;       // as a phone's networking layer: the rest wait their turn
constexpr double kCurlRecheck = 0.001;        // longest a busy loop goes without letting curl read or write

// The jobs of runInBackground whose result has not run. Never destroyed: a worker ends its job
// while the process exits.
struct BackgroundJobs {
    std::mutex mutex;
    std::size_t unfinished = 0;
};

BackgroundJobs& jobsInFlight() {
    static auto* jobs = new BackgroundJobs;
    return *jobs;
}

std::size_t unfinishedJobs() {
    std::lock_guard lock(jobsInFlight().mutex);
    return jobsInFlight().unfinished;
}

// Lowers the count when the last copy of its ticket goes.
struct JobCount {
    JobCount() {
        std::lock_guard lock(jobsInFlight().mutex);
        ++jobsInFlight().unfinished;
    }
    ~JobCount() {
        std::lock_guard lock(jobsInFlight().mutex);
        --jobsInFlight().unfinished;
    }
    JobCount(const JobCount&) = delete;
    JobCount& operator=(const JobCount&) = delete;
};

// "1 posted task", "2 transfers".
std::string counted(std::size_t count, const std::string& what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

double wallNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct RunLoop::State {
    // Shared with other threads (post, stop).
    std::mutex mutex;
    std::condition_variable wake;  // the wait used while curl cannot be polled
    std::deque<std::function<void()>> tasks;
    std::atomic<bool> stopRequested{false};
    std::atomic<std::thread::id> loopThread;  // the thread that ran the loop last

    // Main thread only.
    CURLM* multi = nullptr;
    std::map<std::pair<double, std::uint64_t>, std::shared_ptr<Timer>> timers;  // by (fire date, order)
    std::uint64_t timerSequence = 0;
    std::unordered_map<CURL*, std::function<void(int)>> transfers;
    std::deque<std::pair<CURL*, int>> finished;     // ended transfers whose `done` has not run yet
    std::vector<std::pair<CURL*, bool>> deferred;   // (easy, add?) asked for inside a curl callback
    bool insideCurl = false;
    // Curl has work only after a poll, a new transfer or a while: a turn right after another
    // does not call it again for nothing.
    bool curlDue = true;
    double lastPerform = 0;

    bool turn() {
        bool worked = runTasks();
        worked |= fireTimers();
        worked |= driveTransfers();
        return worked;
    }

    bool runTasks() {
        std::size_t count;
        {
            std::lock_guard lock(mutex);
            count = tasks.size();  // tasks posted from here on wait for the next turn
        }
        bool ran = false;
        for (; count > 0; --count) {
            std::function<void()> task;
            {
                std::lock_guard lock(mutex);
                if (tasks.empty()) break;  // a nested run took them
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            task();
            ran = true;
        }
        return ran;
    }

    void schedule(const std::shared_ptr<Timer>& timer) {
        timers.emplace(std::make_pair(timer->fireDate_, timerSequence++), timer);
    }

    void unschedule(const Timer& timer) {
        auto it = timers.lower_bound({timer.fireDate_, 0});
        for (; it != timers.end() && it->first.first == timer.fireDate_; ++it) {
            if (it->second.get() == &timer) {
                timers.erase(it);
                return;
            }
        }
    }

    bool fireTimers() {
        if (timers.empty()) return false;
        const double now = Clock::now();
        const std::uint64_t turnStart = timerSequence;  // timers scheduled during this turn wait
        bool fired = false;
        for (;;) {
            auto it = timers.begin();
            while (it != timers.end() && it->first.first <= now && it->first.second >= turnStart) ++it;
            if (it == timers.end() || it->first.first > now) break;
            std::shared_ptr<Timer> timer = std::move(it->second);
            timers.erase(it);
            if (timer->repeats_) {
                // Next beat from the fire date, skipping the beats already missed.
                double next = timer->fireDate_ + timer->interval_;
                if (next <= now) next += std::floor((now - next) / timer->interval_) * timer->interval_;
                while (next <= now) next += timer->interval_;
                timer->fireDate_ = next;
                schedule(timer);
            }
            auto handler = timer->onTimeout;  // a copy: the handler may invalidate its own timer
            if (handler) handler();
            if (!timer->repeats_) {
                timer->valid_ = false;
                timer->onTimeout = nullptr;
            }
            fired = true;
        }
        return fired;
    }

    void attach(CURL* easy) {
        curlDue = true;
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) finished.emplace_back(easy, CURLE_FAILED_INIT);
    }

    void applyDeferred() {
        auto operations = std::move(deferred);
        deferred.clear();
        for (auto [easy, add] : operations) {
            if (!add) {
                curl_multi_remove_handle(multi, easy);
            } else if (transfers.count(easy)) {
                attach(easy);
            }
        }
    }

    void detach(CURL* easy) {
        if (insideCurl) {
            deferred.emplace_back(easy, false);
        } else {
            curl_multi_remove_handle(multi, easy);
        }
    }

    bool driveTransfers() {
        if (!insideCurl && !transfers.empty() && (curlDue || wallNow() - lastPerform >= kCurlRecheck)) {
            int running = 0;
            curlDue = false;
            insideCurl = true;
            curl_multi_perform(multi, &running);
            insideCurl = false;
            lastPerform = wallNow();
            applyDeferred();
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                const int code = message->data.result;
                curl_multi_remove_handle(multi, easy);
                if (transfers.count(easy)) finished.emplace_back(easy, code);
            }
        }
        bool dispatched = false;
        for (std::size_t count = finished.size(); count > 0 && !finished.empty(); --count) {
            auto [easy, code] = finished.front();
            finished.pop_front();
            auto it = transfers.find(easy);
            if (it == transfers.end()) continue;
            auto done = std::move(it->second);
            transfers.erase(it);
            if (done) done(code);
            dispatched = true;
        }
        return dispatched;
    }

    std::size_t postedTasks() {
        std::lock_guard lock(mutex);
        return tasks.size();
    }

    bool hasPostedTasks() { return postedTasks() > 0; }

    std::size_t dueTimers() const {
        const double now = Clock::now();
        std::size_t due = 0;
        for (auto it = timers.begin(); it != timers.end() && it->first.first <= now; ++it) ++due;
        return due;
    }

    // A job's count is lowered on this thread only (its result's task runs or is dropped here), so
    // a result posted between the reads below is still counted as a job.
    bool isIdle() {
        const bool timerDue = !timers.empty() && timers.begin()->first.first <= Clock::now();
        return !timerDue && transfers.empty() && !hasPostedTasks() && unfinishedJobs() == 0;
    }

    // Drops the posted tasks, outside the lock: dropping one may lower the count of jobs.
    void dropTasks() {
        std::deque<std::function<void()>> dropped;
        std::lock_guard lock(mutex);
        dropped.swap(tasks);
    }

    void wait(double seconds) {
        if (!finished.empty()) return;
        if (!Clock::isFrozen() && !timers.empty())
            seconds = std::min(seconds, timers.begin()->first.first - Clock::now());
        seconds = std::min(seconds, kLongestWait);
        if (seconds <= 0) return;
        if (insideCurl) {  // a run nested in a curl callback: curl may not be polled from here
            std::unique_lock lock(mutex);
            wake.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return !tasks.empty(); });
            return;
        }
        if (hasPostedTasks()) return;  // a post after this check wakes the poll below
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::ceil(seconds * 1000)), nullptr);
        curlDue = true;
    }

    void wakeUp() {
        wake.notify_all();
        curl_multi_wakeup(multi);
    }
};

RunLoop& RunLoop::main() {
    // Never destroyed: worker threads may still post while the process exits.
    static RunLoop* loop = new RunLoop();
    return *loop;
}

RunLoop::RunLoop() : state_(std::make_unique<State>()) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    state_->multi = curl_multi_init();
    curl_multi_setopt(state_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
}

RunLoop::~RunLoop() {
    (void)reset();
    curl_multi_cleanup(state_->multi);
}

void RunLoop::post(std::function<void()> task) {
    if (!task) return;
    {
        std::lock_guard lock(state_->mutex);
        state_->tasks.push_back(std::move(task));
    }
    // The loop's own thread is not waiting: it sees the task before it waits again.
    if (state_->loopThread.load(std::memory_order_relaxed) != std::this_thread::get_id()) state_->wakeUp();
}

void RunLoop::run() {
    while (!state_->stopRequested.exchange(false)) runOnce(kLongestWait);
}

void RunLoop::stop() {
    state_->stopRequested = true;
    state_->wakeUp();
}

bool RunLoop::runOnce(double maxWaitSeconds) {
    state_->loopThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    if (state_->turn()) return true;
    if (maxWaitSeconds <= 0) return false;
    state_->wait(maxWaitSeconds);
    return state_->turn();
}

bool RunLoop::runUntil(const std::function<bool()>& done, double wallCapSeconds) {
    const double deadline = wallNow() + wallCapSeconds;
    while (!done()) {
        const double remaining = deadline - wallNow();
        if (remaining <= 0) return false;
        runOnce(std::min(remaining, kConditionCheck));
    }
    return true;
}

bool RunLoop::runUntilIdle(double wallCapSeconds) {
    const double deadline = wallNow() + wallCapSeconds;
    while (!state_->isIdle()) {
        const double remaining = deadline - wallNow();
        if (remaining <= 0) return false;
        runOnce(std::min(remaining, kConditionCheck));
    }
    return true;
}

void RunLoop::addTransfer(CURL* easy, std::function<void(int curlCode)> done) {
    State& s = *state_;
    if (s.transfers.count(easy)) {  // already running: the new caller hears of its mistake
        post([done = std::move(done)] {
            if (done) done(CURLE_FAILED_INIT);
        });
        return;
    }
    s.transfers.emplace(easy, std::move(done));
    if (s.insideCurl) {
        s.deferred.emplace_back(easy, true);
    } else {
        s.attach(easy);
    }
}

void RunLoop::removeTransfer(CURL* easy) {
    State& s = *state_;
    if (!s.transfers.erase(easy)) return;
    std::erase_if(s.finished, [easy](const auto& entry) { return entry.first == easy; });
    s.detach(easy);
}

std::size_t RunLoop::transferCount() const { return state_->transfers.size(); }

std::optional<double> RunLoop::nextTimerDate() const {
    if (state_->timers.empty()) return std::nullopt;
    return state_->timers.begin()->first.first;
}

std::size_t RunLoop::backgroundJobs() const { return unfinishedJobs(); }

bool RunLoop::idle() const { return state_->isIdle(); }

std::string RunLoop::pendingWork() const {
    State& s = *state_;
    std::string out;
    auto add = [&out](std::size_t count, const std::string& what) {
        if (count > 0) out += (out.empty() ? "" : ", ") + counted(count, what);
    };
    add(s.postedTasks(), "posted task");
    add(s.dueTimers(), "due timer");
    add(s.transfers.size(), "transfer");
    add(unfinishedJobs(), "background job");
    return out;
}

bool RunLoop::reset(double wallCapSeconds) {
    State& s = *state_;
    const double deadline = wallNow() + wallCapSeconds;
    // A running job posts its result later: that is dropped on a later round.
    for (s.dropTasks(); unfinishedJobs() > 0; s.dropTasks()) {
        const double remaining = deadline - wallNow();
        if (remaining <= 0) break;
        std::unique_lock lock(s.mutex);
        s.wake.wait_for(lock, std::chrono::duration<double>(std::min(remaining, kConditionCheck)),
                        [&] { return !s.tasks.empty(); });
    }
    auto timers = std::move(s.timers);
    s.timers.clear();
    for (auto& [key, timer] : timers) {
        timer->valid_ = false;
        timer->onTimeout = nullptr;
    }
    auto transfers = std::move(s.transfers);
    s.transfers.clear();
    s.finished.clear();
    for (auto& [easy, done] : transfers) s.detach(easy);
    s.stopRequested = false;
    return unfinishedJobs() == 0;
}

std::shared_ptr<Timer> Timer::createSingleShot(double seconds, std::function<void()> onTimeout) {
    std::shared_ptr<Timer> timer(new Timer());
    timer->fireDate_ = Clock::now() + (seconds > 0 ? seconds : 0);  // NaN too
    timer->onTimeout = std::move(onTimeout);
    RunLoop::main().state_->schedule(timer);
    return timer;
}

std::shared_ptr<Timer> Timer::createRepeating(double interval, std::function<void()> onTimeout) {
    std::shared_ptr<Timer> timer(new Timer());
    timer->interval_ = interval >= kMinimumInterval ? interval : kMinimumInterval;  // NaN too
    timer->repeats_ = true;
    timer->fireDate_ = Clock::now() + timer->interval_;
    timer->onTimeout = std::move(onTimeout);
    RunLoop::main().state_->schedule(timer);
    return timer;
}

void Timer::invalidate() {
    if (!valid_) return;
    auto self = shared_from_this();  // dropping the handler below may drop the last handle
    valid_ = false;
    onTimeout = nullptr;
    RunLoop::main().state_->unschedule(*this);
}

std::shared_ptr<Timer> performAfterDelay(double seconds, std::function<void()> task) {
    return Timer::createSingleShot(seconds, std::move(task));
}

namespace detail {
namespace {

// A few worker threads, started as work arrives. finish() lets them run out of jobs and joins
// them. Should the process end without it, jobs not yet started are dropped at exit and the
// running ones are waited for.
class WorkerPool {
public:
    static WorkerPool& shared() {
        static WorkerPool pool;
        return pool;
    }

    void start(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(work));
        if (jobs_.size() > idle_ && threads_.size() < kMaxWorkers) {
            threads_.emplace_back([this] { serve(); });
        } else {
            ready_.notify_one();
        }
    }

    void finish() {
        std::unique_lock lock(mutex_);
        finishing_ = true;
        while (!threads_.empty()) {  // a job may start another, and a worker with it
            std::vector<std::thread> ending;
            ending.swap(threads_);
            lock.unlock();
            ready_.notify_all();
            for (auto& thread : ending) thread.join();
            lock.lock();
        }
        finishing_ = false;
    }

    ~WorkerPool() {
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            dropped.swap(jobs_);
        }
        ready_.notify_all();
        for (auto& thread : threads_) {
            if (thread.get_id() == std::this_thread::get_id()) {
                thread.detach();  // the process is exiting from a job
            } else {
                thread.join();
            }
        }
    }

private:
    static constexpr std::size_t kMaxWorkers = 4;

    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            ready_.wait(lock, [this] { return stopping_ || finishing_ || !jobs_.empty(); });
            --idle_;
            if (stopping_ || jobs_.empty()) return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
    bool finishing_ = false;  // workers end once no job is left
};

}  // namespace

void startWorker(std::function<void(JobTicket)> work) {
    if (!work) return;
    WorkerPool::shared().start(
        [work = std::move(work), ticket = JobTicket(std::make_shared<JobCount>())]() mutable { work(std::move(ticket)); });
}

}  // namespace detail

void finishBackgroundWork() { detail::WorkerPool::shared().finish(); }
}  // namespace kit
