/*
 * Holds the single manager, which is created on first use, and the helpers its request templates
 * need.
 */
#include "core/TavelinAPIManager.h"

#include <string>

#include "foundation/Device.h"

TavelinAPIManager& TavelinAPIManager::sharedManager() {
    static TavelinAPIManager manager;
    return manager;
}

bool TavelinAPIManager::isConnected() const { return kit::Reachability::shared().isReachable(); }

// Example: a limit of 30 gives {"contents_limit": "30"}.
kit::Dict TavelinAPIManager::limitParam(int limit) { return kit::Dict{{"contents_limit", std::to_string(limit)}}; }
