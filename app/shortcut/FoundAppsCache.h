#pragma once
// The two caches of the installed-app search. Both are keyed archives under a cache name
// "<address>?locale_id=<region>": the downloaded app list (under "/apply/search", its fetch time
// in "<name>?LastUpDate") and the found apps (under "/user/apps", four arrays of one length:
// "name", "scheme", "image" and "id", the App Store ids as decimal text; the date of the scan is
// kept in the user default named by the cache name itself, and never expires). The found apps'
// ids are what the recommended-apps lists leave out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Value.h"

class UVAppli;

// "%@?locale_id=%d" filled with the address and the locale region number.
std::string getURLSchemeCacheFileName(const std::string& address);

namespace FoundAppsCache {

std::string listCacheName();   // of "%@/apply/search"
std::string foundCacheName();  // of "%@/user/apps"

// Whether a scan has been stored (its date is in the user defaults), whether or not its file is there.
bool hasDate();
// The stored found apps' dictionary; none when the file is missing or unreadable.
std::optional<kit::Dict> load();
// Archives the dictionary and dates it now (synchronised).
void store(const kit::Dict& found);

// The apps of the dictionary: only entries present in all four arrays, with a text id.
std::vector<std::shared_ptr<UVAppli>> appsFromDictionary(const kit::Dict& found);
// The stored App Store ids, in order, each once; none without a readable cache.
std::vector<std::string> storedIds();

// The downloaded list's `result`, archived, and its fetch time; and reading it back.
void storeList(const kit::Value& result);
std::optional<kit::Dict> loadList();

}  // namespace FoundAppsCache
