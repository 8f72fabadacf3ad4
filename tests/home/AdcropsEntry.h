#pragma once
// An entry of the adcrops list, as the tests hand it to the platform's stand-in.
#include <string>

#include "services/AdcropsListController.h"

namespace hometest {

inline kit::AdcropsEntry listed(std::string storeId, std::string link) {
    kit::AdcropsEntry entry;
    entry.appId = "1";
    entry.storeId = std::move(storeId);
    entry.linkURL = std::move(link);
    return entry;
}

}  // namespace hometest
