#include "TCWeiBoSDK/RelayModule/TCWBListMerge.h"

#include <mutex>
#include <string>
#include <unordered_set>

#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "core/PropertyList.h"
#include "foundation/FileIO.h"

namespace tcwb_lists {
namespace {

// The identity an entry is told apart by; nothing when it has none (such an entry equals no other).
using IdentityOf = const std::string* (*)(const kit::Value&);

const std::string* friendName(const kit::Value& item) {
    const auto* fields = item.asDict();
    const kit::Value* name = fields ? fields->find("name") : nullptr;
    return name ? name->asString() : nullptr;
}

const std::string* topicText(const kit::Value& entry) { return entry.asString(); }

bool merge(const std::filesystem::path& path, const kit::Array& page, IdentityOf identityOf) {
    std::lock_guard guard(FileStreame::fileLock(path));
    auto stored = FileStreame::readList(path);
    if (!stored) return false;
    if (stored->empty()) {
        stored->insert(stored->end(), page.begin(), page.end());
    } else {
        std::unordered_set<std::string> known;
        for (const kit::Value& entry : *stored)
            if (const std::string* identity = identityOf(entry)) known.insert(*identity);
        for (const kit::Value& entry : page) {
            const std::string* identity = identityOf(entry);
            if (identity && !known.insert(*identity).second) continue;
            stored->push_back(entry);
        }
    }
    const auto bytes = propertyList(kit::Value(std::move(*stored)));
    return bytes && kit::files::writeAtomically(path, *bytes);
}

}  // namespace

bool mergeFriends(const std::filesystem::path& path, const kit::Array& items) { return merge(path, items, friendName); }

bool mergeTopics(const std::filesystem::path& path, const kit::Array& texts) { return merge(path, texts, topicText); }

}  // namespace tcwb_lists
