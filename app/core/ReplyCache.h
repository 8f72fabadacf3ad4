#pragma once
// The archived reply caches of the screens. A cache name is a request address followed by
// "?locale_id=%d" (the region number), so the caches of one region are never read under another.
// The reply dictionary is archived into the cache file of its name, and the date of the fetch is
// kept in the user defaults under "<cache name>?LastUpDate". A stamp is fresh while that date is at
// most `lifetime` seconds old (exactly `lifetime` is fresh; a date in the future, left by a clock
// set back, is not). A missing, unreadable or empty cache reads as none. Main thread only.
#include <optional>
#include <string_view>

#include "foundation/Value.h"

class ReplyCache {
public:
    // The stored reply while its stamp is fresh and the archive is a dictionary with a member.
    static std::optional<kit::Dict> freshReply(std::string_view cacheName, double lifetime);

    // What a cached list finds: whether its stamp is fresh, and the stored reply only when the
    // stamp is fresh and the reply's `listKey` is an array with at least one entry.
    struct ListLookup {
        bool isFresh = false;
        std::optional<kit::Dict> reply;
    };
    static ListLookup freshList(std::string_view cacheName, double lifetime, std::string_view listKey = "lists");

    // Saves the reply under the name, dates it now and writes the defaults through. When the reply
    // cannot be saved, the date stays as it was, so an older file is never taken for a fresh one;
    // false then.
    static bool store(std::string_view cacheName, const kit::Dict& reply);

    // Whether a fetch date read from the user defaults is at most `lifetime` seconds old and not
    // in the future; anything but a date is not.
    static bool isFreshStamp(const kit::Value& stamp, double lifetime);
};
