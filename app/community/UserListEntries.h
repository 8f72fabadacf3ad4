#pragma once
// The user of an entry of a user list reply: `user_id` from "id", `user_name`, `image`, `is_follow`
// and `is_block`. A list makes its rows of the entries through ReplyRows.
#include <memory>

#include "foundation/Value.h"

class UVUser;

std::shared_ptr<UVUser> userListEntry(const kit::Value& entry);
