/*
 * Turns each analytics call into a ServiceLog record under "Analytics" with an action, an optional
 * name and attributes; session calls leave name and attributes empty, and the session key is
 * dropped.
 */
#include "services/Analytics.h"

#include "services/ServiceLog.h"

namespace kit {

namespace {

void record(std::string action, std::string name = {}, Dict attributes = {}) {
    ServiceLog::record({"Analytics", std::move(action), std::move(name), std::move(attributes)});
}

}  // namespace

void Analytics::startSession(const std::string& /*key*/) { record("startSession"); }

void Analytics::closeSession() { record("closeSession"); }

void Analytics::resumeSession() { record("resumeSession"); }

void Analytics::upload() { record("upload"); }

void Analytics::tagScreen(const std::string& name) { record("tagScreen", name); }

void Analytics::tagEvent(const std::string& name, Dict attributes) { record("tagEvent", name, std::move(attributes)); }

}  // namespace kit
