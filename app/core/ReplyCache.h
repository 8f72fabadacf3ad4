#pragma once
// The archived reply caches of the screens. A cache name is a request address followed by
// "?locale_id=%d" (the region number), so the caches of one region are never read under another.
// The reply dictionary is archived into the cache file of its name, and the date of the fetch is
// kept in the user defaults under "<cache name>?LastUpDate". A cached reply is fresh while that
// date is at most `lifetime` seconds old (exactly `lifetime` is fresh; a date in the future, left by
// a clock set back, is not) and the archive is a dictionary with at least one member. A missing,
// unreadable or empty cache reads as none. Main thread only.
#include <optional>
#include <string_view>

#include "foundation/Value.h"

class ReplyCache {
public:
    static std::optional<kit::Dict> freshReply(std::string_view cacheName, double lifetime);
    // Saves the reply under the name, dates it now and writes the defaults through. When the reply
    // cannot be saved, the date stays as it was, so an older file is never taken for a fresh one;
    // false then.
    static bool store(std::string_view cacheName, const kit::Dict& reply);
};
