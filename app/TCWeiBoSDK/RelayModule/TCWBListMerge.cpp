#include "TCWeiBoSDK/RelayModule/TCWBListMerge.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "core/PropertyList.h"
#include "foundation/FileIO.h"

namespace tcwb_lists {
namespace {

// The lock of one list file, for as long as the process runs.
std::mutex& lockOf(const std::filesystem::path& path) {
    static std::mutex registryLock;
    static std::map<std::string, std::unique_ptr<std::mutex>> locks;
    std::lock_guard guard(registryLock);
    auto& lock = locks[path.lexically_normal().string()];
    if (!lock) lock = std::make_unique<std::mutex>();
    return *lock;
}

// The identity an entry is told apart by; nothing when it has none (such an entry equals no other).
using IdentityOf = const std::string* (*)(const kit::Value&);

const std::string* friendName(const kit::Value& item) {
    const auto* fields = item.asDict();
    const kit::Value* name = fields ? fields->find("name") : nullptr;
    return name ? name->asString() : nullptr;
}

const std::string* topicText(const kit::Value& entry) { return entry.asString(); }

bool merge(const std::filesystem::path& path, const kit::Array& page, IdentityOf identityOf) {
    std::lock_guard guard(lockOf(path));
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
