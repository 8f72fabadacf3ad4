/*
 * Reads a token lifetime as 1 to 10 decimal digits whose value lies between one second and ten
 * years.
 */
#include "services/ExpirySeconds.h"

#include <algorithm>
#include <charconv>

namespace kit {

std::optional<long long> expirySeconds(std::string_view text) {
    constexpr long long kLongest = 10LL * 365 * 24 * 60 * 60;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The ten-digit limit keeps from_chars in range: "9999999999" fits a long long and is then
    // refused as above 315360000.
    if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), isDigit)) return std::nullopt;
    long long seconds = 0;
    std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (seconds < 1 || seconds > kLongest) return std::nullopt;
    return seconds;
}

}  // namespace kit
