/*
 * Keeps two disk caches through UVUtility: the app search reply and the user's found apps. Each is
 * keyed-archived under its API address plus the locale region, with its save time in user
 * defaults. The found apps are parallel arrays "name", "scheme", "image" and "id";
 * appsFromDictionary zips them into UVAppli objects, and storedIds reduces them to distinct ids.
 */
#include "shortcut/FoundAppsCache.h"

#include <algorithm>

#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "core/ReplyFields.h"
#include "core/UVAppli.h"
#include "core/UVUtility.h"
#include "foundation/Date.h"
#include "foundation/KeyedArchive.h"
#include "foundation/UserDefaults.h"

std::string getURLSchemeCacheFileName(const std::string& address) {
    // For example, a region of 81 turns address A into "A?locale_id=81", so each region keeps its
    // own cache.
    return address + "?locale_id=" + std::to_string(getLocaleRegion());
}

namespace FoundAppsCache {
namespace {

constexpr const char* kArrays[] = {"name", "scheme", "image", "id"};

// None when there is no file, when it does not unarchive, or when its root is not a dictionary.
std::optional<kit::Dict> loadDictionary(const std::string& cacheName) {
    const auto bytes = UVUtility::loadCache(cacheName);
    if (!bytes) return std::nullopt;
    const auto value = kit::KeyedArchive::unarchive(*bytes);
    if (!value || !value->asDict()) return std::nullopt;
    return *value->asDict();
}

}  // namespace

std::string listCacheName() { return getURLSchemeCacheFileName(AppSettings::shared().apiURL("/apply/search")); }
std::string foundCacheName() { return getURLSchemeCacheFileName(AppSettings::shared().apiURL("/user/apps")); }

// Only the save time written by store() is checked, not whether the cache file still exists.
bool hasDate() { return !kit::UserDefaults::standard().objectForKey(foundCacheName()).isNull(); }

std::optional<kit::Dict> load() { return loadDictionary(foundCacheName()); }

void store(const kit::Dict& found) {
    const std::string name = foundCacheName();
    UVUtility::saveCache(name, kit::KeyedArchive::archive(found));
    auto& defaults = kit::UserDefaults::standard();
    // The save time sits under the cache name itself, which is what hasDate looks for.
    defaults.setObject(kit::Date::now(), name);
    defaults.synchronize();
}

std::vector<std::shared_ptr<UVAppli>> appsFromDictionary(const kit::Dict& found) {
    const kit::Array* arrays[4] = {};
    for (int i = 0; i < 4; ++i) {
        arrays[i] = found[kArrays[i]].asArray();
        // If any of the four arrays is missing, there are no apps at all.
        if (!arrays[i]) return {};
    }
    // Zipped to the shortest array: 5 names and 4 ids give at most 4 apps.
    std::size_t count = arrays[0]->size();
    for (const kit::Array* array : arrays) count = std::min(count, array->size());
    std::vector<std::shared_ptr<UVAppli>> apps;
    apps.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string* id = (*arrays[3])[i].asString();
        // An entry whose id is not text is skipped, so the result can be shorter than count.
        if (!id) continue;
        auto app = std::make_shared<UVAppli>();
        app->setName((*arrays[0])[i].stringValue());
        app->setUrlscheme((*arrays[1])[i].stringValue());
        app->setImage((*arrays[2])[i].stringValue());
        app->setAppli_id(ReplyFields::id(kit::Value(*id)));
        apps.push_back(std::move(app));
    }
    return apps;
}

std::vector<std::string> storedIds() {
    const auto found = load();
    if (!found) return {};
    std::vector<std::string> ids;
    if (const kit::Array* array = (*found)["id"].asArray())
        for (const kit::Value& id : *array)
            if (const std::string* text = id.asString(); text && std::find(ids.begin(), ids.end(), *text) == ids.end())
                ids.push_back(*text);
    return ids;
}

void storeList(const kit::Value& result) {
    const std::string name = listCacheName();
    UVUtility::saveCache(name, kit::KeyedArchive::archive(result));
    auto& defaults = kit::UserDefaults::standard();
    // This save time sits under the name plus "?LastUpDate", apart from the found apps' key.
    defaults.setObject(kit::Date::now(), name + "?LastUpDate");
    defaults.synchronize();
}

std::optional<kit::Dict> loadList() { return loadDictionary(listCacheName()); }

}  // namespace FoundAppsCache
