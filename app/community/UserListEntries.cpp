#include "community/UserListEntries.h"

#include <string_view>

#include "core/UVUser.h"

namespace {

constexpr std::string_view kKeys[] = {"id", "name", "image", "is_follow", "is_block"};

}  // namespace

std::vector<std::shared_ptr<UVUser>> userListEntries(const kit::Value& result) {
    std::vector<std::shared_ptr<UVUser>> users;
    if (const kit::Array* lists = result["lists"].asArray())
        for (const kit::Value& entry : *lists) users.push_back(userListEntry(entry));
    return users;
}

std::shared_ptr<UVUser> userListEntry(const kit::Value& entry) { return UVUser::fromReply(entry, kKeys); }
