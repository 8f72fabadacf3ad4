/*
 * Keeps one process-wide running flag that start() sets and stop() clears, recording each call;
 * isRunning() reports whichever came last.
 */
#include "services/AdConversionTask.h"

#include <atomic>

#include "services/ServiceLog.h"

namespace kit {

namespace {

std::atomic<bool> running{false};

}  // namespace

void AdConversionTask::start() {
    running = true;
    ServiceLog::record({"AdConversion", "start", {}, {}});
}

void AdConversionTask::stop() {
    running = false;
    ServiceLog::record({"AdConversion", "stop", {}, {}});
}

bool AdConversionTask::isRunning() { return running; }

}  // namespace kit
