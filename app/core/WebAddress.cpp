#include "core/WebAddress.h"

bool isWebAddress(const kit::URL& url) {
    const std::string scheme = kit::asciiLowercase(url.scheme());
    return scheme == "http" || scheme == "https";
}
