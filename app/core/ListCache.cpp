/*
 * Maps a list type and content kind to an address, parameters, a freshness key and a cache name.
 * freshLists() reads the archived lists back while the key's date is within the hour, and store()
 * writes them with a new date. Both use the names from source(), so one ListSource ties a reply to
 * its file and its key.
 */
#include "core/ListCache.h"

#include <array>

#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "core/ReplyCache.h"
#include "core/UVUtility.h"
#include "foundation/KeyedArchive.h"
#include "foundation/UserDefaults.h"

namespace {

// One row per content kind, indexed by contentsCheck.
struct ContentKind {
    const char* word;          // the `mode` and the cache name's kind word
    const char* categoryPath;  // the kind's own category list
    const char* keyPrefix;     // of its freshness keys
};

constexpr std::array<ContentKind, 3> kKinds{{
    {"icon", "/category/lists", ""},
    {"wp", "/wp_category/lists", "WP_"},
    {"st", "/st_category/lists", "ST_"},
}};

}  // namespace

std::optional<ListSource> ListCache::source(ListType type, int contentsCheck) {
    // Kinds out of range give none, so kKinds is never read past its end.
    if (contentsCheck < 0 || contentsCheck >= static_cast<int>(kKinds.size())) return std::nullopt;
    const ContentKind& kind = kKinds[static_cast<std::size_t>(contentsCheck)];
    ListSource source;
    const char* key = "";
    switch (type) {
    case ListType::Category:
        source.address = AppSettings::shared().apiURL(kind.categoryPath);
        key = "CategoryListLastUPDATE";
        break;
    case ListType::Color:
        source.address = AppSettings::shared().apiURL("/color/lists");
        source.param = kit::Dict{{"mode", kind.word}};
        key = "ColorListLastUPDATE";
        break;
    case ListType::Tag:
        source.address = AppSettings::shared().apiURL("/tag/lists");
        source.param = kit::Dict{{"mode", kind.word}};
        key = "TagListLastUPDATE";
        break;
    }
    // For example, kind 1 with Tag gives "WP_TagListLastUPDATE", while kind 0's empty prefix
    // leaves the bare key.
    source.freshnessKey = std::string(kind.keyPrefix) + key;
    // The region number from getLocaleRegion keeps regions apart; a Korean device's name ends in
    // "?locale_id=2".
    source.cacheName = source.address + "?mode=" + kind.word + "?locale_id=" + std::to_string(getLocaleRegion());
    return source;
}

std::optional<kit::Array> ListCache::freshLists(const ListSource& source) {
    if (!ReplyCache::isFreshStamp(kit::UserDefaults::standard().objectForKey(source.freshnessKey), kLifetime))
        return std::nullopt;
    const auto bytes = UVUtility::loadCache(source.cacheName);
    if (!bytes) return std::nullopt;
    auto lists = kit::KeyedArchive::unarchive(*bytes);
    // A missing file, an unreadable archive, a non-array or an empty array all count as not fresh,
    // so the list is fetched again.
    if (!lists || !lists->isArray() || lists->count() == 0) return std::nullopt;
    return std::move(*lists->asArray());
}

bool ListCache::store(const ListSource& source, const kit::Array& lists) {
    const kit::Data archive = kit::KeyedArchive::archive(lists);
    // The date is written only after the file is saved, so a failed write never makes an old or
    // missing file look fresh.
    if (archive.empty() || !UVUtility::saveCache(source.cacheName, archive)) return false;
    auto& defaults = kit::UserDefaults::standard();
    defaults.setObject(kit::Date::now(), source.freshnessKey);
    defaults.synchronize();
    return true;
}
