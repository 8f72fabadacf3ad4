/*
 * Reads addresses for page visits: a host test for loopback, and resolution of a reference by
 * plain string work on the page's absolute text.
 */
#include "driver/PageAddress.h"

#include <algorithm>

namespace kit::driver {

bool isLoopback(const URL& url) { return url.host() == "127.0.0.1" || url.host() == "localhost"; }

std::optional<URL> resolveReference(const URL& page, const std::string& reference) {
    if (reference.empty()) return page;
    if (reference.find("://") != std::string::npos) return URL::parse(reference);
    const auto& text = page.absoluteString();
    const auto authority = text.find("//");
    const auto pathStart = authority == std::string::npos ? std::string::npos : text.find('/', authority + 2);
    const auto origin = text.substr(0, std::min(pathStart, text.find_first_of("?#", authority + 2)));
    if (reference.starts_with("/")) return URL::parse(origin + reference);
    auto path = pathStart == std::string::npos ? std::string("/") : text.substr(pathStart);
    path = path.substr(0, path.find_first_of("?#"));
    return URL::parse(origin + path.substr(0, path.rfind('/') + 1) + reference);
}

}  // namespace kit::driver
