#pragma once
// The lifetime an OAuth 2 sign-in gives its token ("expires_in"): a plain decimal count of
// seconds, from 1 up to ten years. Nothing else is one: no sign, blank, fraction or empty text.
#include <optional>
#include <string_view>

namespace kit {

std::optional<long long> expirySeconds(std::string_view text);

}  // namespace kit
