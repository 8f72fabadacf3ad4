#include "core/StoreAddress.h"

#include "foundation/URL.h"

bool isStoreAddress(const std::string& address) {
    const auto url = kit::URL::parse(address);
    return url && (url->scheme() == "https" || url->scheme() == "itms-apps");
}
