/*
 * Keeps the review prompt's settings in one process-wide Settings that the setters change one
 * field at a time, and records each launch or foreground event in ServiceLog with its canPrompt
 * flag.
 */
#include "services/ReviewPrompt.h"

#include "services/ServiceLog.h"

namespace kit {

namespace {

ReviewPrompt::Settings& current() {
    static ReviewPrompt::Settings settings;
    return settings;
}

void logPrompt(const char* action, bool canPrompt) {
    // The name stays empty; canPrompt is the only attribute.
    ServiceLog::record({"ReviewPrompt", action, {}, Dict{{"canPrompt", canPrompt}}});
}

}  // namespace

void ReviewPrompt::setAppId(std::string appId) { current().appId = std::move(appId); }
void ReviewPrompt::setDaysUntilPrompt(double days) { current().daysUntilPrompt = days; }
void ReviewPrompt::setUsesUntilPrompt(int uses) { current().usesUntilPrompt = uses; }
void ReviewPrompt::setTimeBeforeReminding(double days) { current().timeBeforeReminding = days; }
void ReviewPrompt::setDebug(bool debug) { current().debug = debug; }
// A copy: later setters do not change what was returned.
ReviewPrompt::Settings ReviewPrompt::settings() { return current(); }
// Back to the defaults: no app id, 30 days, 20 uses, 1 day, debug off.
void ReviewPrompt::resetSettings() { current() = {}; }

void ReviewPrompt::appLaunched(bool canPrompt) { logPrompt("appLaunched", canPrompt); }
void ReviewPrompt::appEnteredForeground(bool canPrompt) { logPrompt("appEnteredForeground", canPrompt); }

}  // namespace kit
