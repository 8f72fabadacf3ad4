#pragma once
// The users of a user list reply: one UVUser per entry of `result.lists`, in order, with `user_id`
// from "id", `user_name`, `image`, `is_follow` and `is_block`.
#include <memory>
#include <vector>

#include "foundation/Value.h"

class UVUser;

std::vector<std::shared_ptr<UVUser>> userListEntries(const kit::Value& result);
// The user of one entry.
std::shared_ptr<UVUser> userListEntry(const kit::Value& entry);
