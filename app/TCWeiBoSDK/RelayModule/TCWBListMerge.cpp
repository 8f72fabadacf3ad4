#include "TCWeiBoSDK/RelayModule/TCWBListMerge.h"

#include <mutex>
#include <string>
#include <unordered_set>

#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "core/PropertyList.h"
#include "foundation/FileIO.h"

namespace tcwb_lists {
namespace {

// A friend's "name" and a topic's text are identities only as non-empty texts. An entry without
// one (a number, a missing name, an item that is not a dictionary) is never stored: it could
// equal no other and would come back with every page.
const std::string* usable(const std::string* text) { return text && !text->empty() ? text : nullptr; }

bool merge(const std::filesystem::path& path, const kit::Array& page, IdentityOf identityOf) {
    std::lock_guard guard(FileStreame::fileLock(path));
    auto stored = FileStreame::readList(path);
    if (!stored) return false;
    const bool takesAll = stored->empty();
    std::unordered_set<std::string> known;
    for (const kit::Value& entry : *stored)
        if (const std::string* identity = identityOf(entry)) known.insert(*identity);
    for (const kit::Value& entry : page) {
        const std::string* identity = identityOf(entry);
        if (!identity) continue;
        if (!known.insert(*identity).second && !takesAll) continue;
        stored->push_back(entry);
    }
    const auto bytes = propertyList(kit::Value(std::move(*stored)));
    return bytes && kit::files::writeAtomically(path, *bytes);
}

}  // namespace

const std::string* friendName(const kit::Value& item) {
    const auto* fields = item.asDict();
    const kit::Value* name = fields ? fields->find("name") : nullptr;
    return usable(name ? name->asString() : nullptr);
}

const std::string* topicText(const kit::Value& entry) { return usable(entry.asString()); }

kit::Array withHeads(kit::Array items) {
    for (kit::Value& item : items)
        if (kit::Dict* fields = item.asDict(); fields && !(*fields)["headurl"].isNull())
            fields->set("head", (*fields)["headurl"]);
    return items;
}

bool mergeFriends(const std::filesystem::path& path, const kit::Array& items) { return merge(path, items, friendName); }

bool mergeTopics(const std::filesystem::path& path, const kit::Array& texts) { return merge(path, texts, topicText); }

}  // namespace tcwb_lists
