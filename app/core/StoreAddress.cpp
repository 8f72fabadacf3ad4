#include "core/StoreAddress.h"

#include "foundation/URL.h"

bool isStoreAddress(const std::string& address) {
    const auto url = kit::URL::parse(address);
    if (!url) return false;
    const std::string scheme = kit::asciiLowercase(url->scheme());
    return scheme == "https" || scheme == "itms-apps";
}
