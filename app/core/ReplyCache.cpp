#include "core/ReplyCache.h"

#include <string>

#include "core/UVUtility.h"
#include "foundation/KeyedArchive.h"
#include "foundation/UserDefaults.h"

namespace {

std::string stampKey(std::string_view cacheName) { return std::string(cacheName) + "?LastUpDate"; }

}  // namespace

std::optional<kit::Dict> ReplyCache::freshReply(std::string_view cacheName, double lifetime) {
    const kit::Value stamp = kit::UserDefaults::standard().objectForKey(stampKey(cacheName));
    const kit::Date* fetched = stamp.asDate();
    if (!fetched) return std::nullopt;
    const double age = kit::Date::now().timeIntervalSinceDate(*fetched);
    if (age < 0 || age > lifetime) return std::nullopt;
    const auto bytes = UVUtility::loadCache(cacheName);
    if (!bytes) return std::nullopt;
    auto reply = kit::KeyedArchive::unarchive(*bytes);
    if (!reply || !reply->isDict() || reply->count() == 0) return std::nullopt;
    return std::move(*reply->asDict());
}

bool ReplyCache::store(std::string_view cacheName, const kit::Dict& reply) {
    const kit::Data archive = kit::KeyedArchive::archive(reply);
    if (archive.empty() || !UVUtility::saveCache(cacheName, archive)) return false;
    auto& defaults = kit::UserDefaults::standard();
    defaults.setObject(kit::Date::now(), stampKey(cacheName));
    defaults.synchronize();
    return true;
}
