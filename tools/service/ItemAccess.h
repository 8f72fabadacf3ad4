#pragma once
// Who reaches an item by its id: an open item anyone; one that is not open (private, or in
// review) its owner alone. Every route that looks an item up by an id from a request looks it up
// here; to anyone else such an item does not exist.
#include <cstdint>
#include <string_view>

#include "foundation/Value.h"

namespace service {

struct Session;

// The item's row (the items table's columns with its owner's "user_name" and "user_image") when
// it is of `kind` and the session's viewer may reach it, else an empty dictionary.
kit::Dict reachableItem(const Session& session, std::string_view kind, std::int64_t id);

}  // namespace service
