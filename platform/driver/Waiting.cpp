#include "driver/Waiting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/Date.h"
#include "foundation/RunLoop.h"
#include "foundation/URLConnection.h"

namespace kit::driver {
namespace {

std::string duration(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text + " s";
}

// Moves the clock up to `span` seconds, stopping early once `until` holds. The clock hops from
// one timer's fire date to the next, so every timer fires at its own moment, and lands exactly on
// start + span at the end.
Result pass(double span, const std::function<bool()>& until) {
    const double end = Clock::now() + std::max(span, 0.0);
    for (;;) {
        if (auto idle = runUntilIdle(); !idle) return idle;
        if (until && until()) return Result::success();
        if (Clock::now() >= end) break;
        const auto next = RunLoop::main().nextTimerDate();
        Clock::freeze(next && *next > Clock::now() ? std::min(*next, end) : end);
    }
    if (until) return Result::failure("the condition did not hold within " + duration(span));
    return Result::success();
}

constexpr double kReportEvery = 1;  // real seconds
constexpr double kTurnWait = 0.05;   // the longest real wait for a transfer's progress
constexpr double kGraceTimes = 5;    // background exchanges that keep ending hold up this many graces at most

struct Settling {
    std::optional<double> grace;
    std::function<void(const std::string&)> report;
};

Settling& settling() {
    static Settling instance;
    return instance;
}

// "POST http://…/top/contents (3 s), GET …": the exchanges `shown` picks.
std::string exchangeList(const std::vector<URLConnection::Pending>& pending,
                         const std::function<bool(const URLConnection::Pending&)>& shown) {
    std::string out;
    for (const auto& exchange : pending) {
        if (!shown(exchange)) continue;
        out += (out.empty() ? "" : ", ") + exchange.request->method + " " + exchange.request->url.absoluteString() +
               " (" + duration(std::floor(exchange.seconds)) + ")";
    }
    return out;
}

// The failure of a wait that gave up, with what the loop still had to do:
// "... (1 transfer: GET http://…/img/icon_1.png (45 s))".
Result busy(double wallCapSeconds) {
    std::string waited = RunLoop::main().pendingWork();
    const auto exchanges = exchangeList(URLConnection::pending(), [](const auto&) { return true; });
    if (!exchanges.empty()) waited += (waited.empty() ? "" : ": ") + exchanges;
    return Result::failure("the main loop was still busy after " + duration(wallCapSeconds) + " of real time (" +
                           waited + ")");
}

// The awaited exchanges that have run for more than kReportEvery.
std::string slowExchanges(const std::vector<URLConnection::Pending>& pending) {
    return exchangeList(pending, [](const URLConnection::Pending& exchange) {
        return exchange.request->networkServiceType != NetworkServiceType::Background &&
               exchange.seconds >= kReportEvery;
    });
}

}  // namespace

Result runUntilIdle(double wallCapSeconds) {
    const Settling& how = settling();
    if (!how.grace && !how.report) {
        if (RunLoop::main().runUntilIdle(wallCapSeconds)) return Result::success();
        return busy(wallCapSeconds);
    }
    const double start = Clock::realSeconds();
    double nextReport = start + kReportEvery;
    bool onlyBackground = false;  // only background exchanges are left, since onlyBackgroundSince
    double onlyBackgroundSince = start;
    double lastEnd = start;  // when a background exchange last ended
    std::size_t running = URLConnection::pending().size();
    for (;;) {
        const double now = Clock::realSeconds();
        if (now - start >= wallCapSeconds) return busy(wallCapSeconds);
        // A turn that ran nothing leaves at most the data of running exchanges posted.
        if (RunLoop::main().runOnce(0)) continue;
        if (RunLoop::main().idle()) return Result::success();
        const auto pending = URLConnection::pending();
        // Background jobs (work off the main thread) are awaited like any exchange that is not
        // background traffic.
        const auto awaited = RunLoop::main().backgroundJobs() +
                             static_cast<std::size_t>(std::count_if(pending.begin(), pending.end(), [](const auto& exchange) {
                                 return exchange.request->networkServiceType != NetworkServiceType::Background;
                             }));
        if (pending.size() < running) lastEnd = now;
        running = pending.size();
        if (awaited == 0) {
            if (!onlyBackground) onlyBackgroundSince = now;
            onlyBackground = true;
            const double quiet = now - std::max(lastEnd, onlyBackgroundSince);
            if (how.grace && (quiet >= *how.grace || now - onlyBackgroundSince >= kGraceTimes * *how.grace))
                return Result::success();
        } else {
            onlyBackground = false;
            if (how.report && now >= nextReport) {
                nextReport = now + kReportEvery;
                if (const auto slow = slowExchanges(pending); !slow.empty()) how.report(slow);
            }
        }
        RunLoop::main().runOnce(std::min(kTurnWait, wallCapSeconds - (now - start)));
    }
}

void setBackgroundGrace(std::optional<double> seconds) { settling().grace = seconds; }

void setWaitingReport(std::function<void(const std::string& pending)> report) {
    settling().report = std::move(report);
}

Result wait(double seconds) { return pass(seconds, nullptr); }

Result waitUntil(const std::function<bool()>& condition, double seconds) {
    if (!condition) return Result::failure("no condition to wait for");
    return pass(seconds, condition);
}

}  // namespace kit::driver
