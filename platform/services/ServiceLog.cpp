/*
 * Holds the latest service calls in one process-wide deque, with a mutex around each read and
 * write so calls from any thread keep their order.
 */
#include "services/ServiceLog.h"

#include <deque>
#include <mutex>

namespace kit {

namespace {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

std::deque<ServiceCall>& log() {
    static std::deque<ServiceCall> calls;
    return calls;
}

}  // namespace

void ServiceLog::record(ServiceCall call) {
    std::lock_guard lock(mutex());
    // At kKept the oldest call goes first: the 1001st call drops the first one.
    if (log().size() == kKept) log().pop_front();
    log().push_back(std::move(call));
}

std::vector<ServiceCall> ServiceLog::calls() {
    std::lock_guard lock(mutex());
    // Copies, so a reader holds a snapshot that later records do not change.
    return {log().begin(), log().end()};
}

std::vector<ServiceCall> ServiceLog::calls(std::string_view service) {
    std::lock_guard lock(mutex());
    std::vector<ServiceCall> found;
    for (const auto& call : log())
        if (call.service == service) found.push_back(call);
    return found;
}

void ServiceLog::reset() {
    std::lock_guard lock(mutex());
    log().clear();
}

}  // namespace kit
