#pragma once
// Addresses as the driver's page visits read them: loopback servers only, a redirect or form
// target read against the page's address, and a cap on the redirects followed.
#include <optional>
#include <string>

#include "foundation/URL.h"

namespace kit::driver {

inline constexpr int kMostRedirects = 10;

bool isLoopback(const URL& url);  // 127.0.0.1 or localhost
// `reference` read against the page's address: absolute, from the host ("/..."), or beside it.
std::optional<URL> resolveReference(const URL& page, const std::string& reference);

}  // namespace kit::driver
