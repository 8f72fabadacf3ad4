#pragma once
// The analytics client: a session opened with the application's key at launch, closed and
// uploaded in the background, resumed in the foreground; screen tags and events with attributes.
// Nothing leaves the device: every call is recorded in ServiceLog under "Analytics" (the key is not).
#include <string>

#include "foundation/Value.h"

namespace kit {

class Analytics {
public:
    static void startSession(const std::string& key);
    static void closeSession();
    static void resumeSession();
    static void upload();
    static void tagScreen(const std::string& name);
    static void tagEvent(const std::string& name, Dict attributes = {});
};

}  // namespace kit
