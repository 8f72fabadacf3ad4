#pragma once
// Pages, totals and counts come from replies as 64-bit numbers and the app steps them by one. A
// step has a result only within 0..2^63-1: a page that has no next one ends its list, and a count
// that cannot step keeps the number the service gave. Nothing negative or wrapped is ever sent.
#include <cstdint>
#include <optional>

inline std::optional<std::int64_t> steppedCount(std::int64_t count, std::int64_t by) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(count, by, &result) || result < 0) return std::nullopt;
    return result;
}
