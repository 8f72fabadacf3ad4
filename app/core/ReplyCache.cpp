/*
 * Keeps the screens' replies as keyed archives in cache files, with each fetch date in the user
 * defaults. store writes the archive first and dates it only after that succeeds. freshReply and
 * freshList check the date through isFreshStamp before reading the file, so a stale file is never
 * unarchived.
 */
#include "core/ReplyCache.h"

#include <string>

#include "core/UVUtility.h"
#include "foundation/KeyedArchive.h"
#include "foundation/UserDefaults.h"

namespace {

// Example: the cache "X?locale_id=1" is dated under "X?locale_id=1?LastUpDate".
std::string stampKey(std::string_view cacheName) { return std::string(cacheName) + "?LastUpDate"; }

bool stampIsFresh(std::string_view cacheName, double lifetime) {
    return ReplyCache::isFreshStamp(kit::UserDefaults::standard().objectForKey(stampKey(cacheName)), lifetime);
}

std::optional<kit::Dict> storedReply(std::string_view cacheName) {
    const auto bytes = UVUtility::loadCache(cacheName);
    if (!bytes) return std::nullopt;
    auto reply = kit::KeyedArchive::unarchive(*bytes);
    if (!reply || !reply->isDict() || reply->count() == 0) return std::nullopt;
    return std::move(*reply->asDict());
}

}  // namespace

std::optional<kit::Dict> ReplyCache::freshReply(std::string_view cacheName, double lifetime) {
    if (!stampIsFresh(cacheName, lifetime)) return std::nullopt;
    return storedReply(cacheName);
}

ReplyCache::ListLookup ReplyCache::freshList(std::string_view cacheName, double lifetime, std::string_view listKey) {
    ListLookup lookup;
    lookup.isFresh = stampIsFresh(cacheName, lifetime);
    // A stale stamp returns at once without reading the file; isFresh still tells a stale cache
    // apart from a fresh one with no usable list.
    if (!lookup.isFresh) return lookup;
    auto reply = storedReply(cacheName);
    if (!reply) return lookup;
    const kit::Array* entries = (*reply)[listKey].asArray();
    if (entries && !entries->empty()) lookup.reply = std::move(reply);
    return lookup;
}

bool ReplyCache::store(std::string_view cacheName, const kit::Dict& reply) {
    const kit::Data archive = kit::KeyedArchive::archive(reply);
    // An empty archive counts as a failed save, so nothing is written and the old date is kept.
    if (archive.empty() || !UVUtility::saveCache(cacheName, archive)) return false;
    auto& defaults = kit::UserDefaults::standard();
    defaults.setObject(kit::Date::now(), stampKey(cacheName));
    defaults.synchronize();
    return true;
}

bool ReplyCache::isFreshStamp(const kit::Value& stamp, double lifetime) {
    const kit::Date* fetched = stamp.asDate();
    if (!fetched) return false;
    const double age = kit::Date::now().timeIntervalSinceDate(*fetched);
    return age >= 0 && age <= lifetime;
}
