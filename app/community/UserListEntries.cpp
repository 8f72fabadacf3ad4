/*
 * Turns one entry of a user list reply into a UVUser by reading the five keys below.
 */
#include "community/UserListEntries.h"

#include <string_view>

#include "core/UVUser.h"

namespace {

constexpr std::string_view kKeys[] = {"id", "name", "image", "is_follow", "is_block"};

}  // namespace

std::shared_ptr<UVUser> userListEntry(const kit::Value& entry) { return UVUser::fromReply(entry, kKeys); }
