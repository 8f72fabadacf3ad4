#pragma once
// The one-hour cache of the category, colour and tag lists, shared by the posting pickers and the
// index of the list screens: what either fetched within the hour serves the other.
//
// A list of one type and content kind (0 icon, 1 wallpaper, 2 stamp) has its request address
// (categories one per kind without parameters; colours and tags one address with `mode`, the kind
// word "icon", "wp" or "st"), a fixed freshness key in the user defaults ("CategoryListLastUPDATE",
// "ColorListLastUPDATE", "TagListLastUPDATE" and their "WP_" and "ST_" twins) and the cache name
// "<address>?mode=<kind word>?locale_id=<region>", so another kind or region never reads it. The
// reply's `result.lists` array is archived as received in the reply-cache file of that name.
// A list is fresh while its key holds a date at most 3600 s old (exactly 3600 s is fresh; a date
// in the future is not) and its file yields an array with at least one entry. Main thread only.
#include <optional>
#include <string>

#include "foundation/Value.h"

enum class ListType { Category, Color, Tag };

struct ListSource {
    std::string address;
    std::optional<kit::Dict> param;  // none for categories, {mode: kind word} otherwise
    std::string freshnessKey;
    std::string cacheName;
};

class ListCache {
public:
    static constexpr double kLifetime = 3600;

    // The list of `type` for a content kind, in the device's region now; nothing for another kind.
    static std::optional<ListSource> source(ListType type, int contentsCheck);
    // The cached entries while fresh.
    static std::optional<kit::Array> freshLists(const ListSource& source);
    // Archives the lists and dates the key now, also for an empty array. When the file cannot be
    // written the date stays as it was and the answer is false.
    static bool store(const ListSource& source, const kit::Array& lists);
};
