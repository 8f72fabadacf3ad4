#pragma once
// Who reaches an item: a public item (open and not in review) anyone; one that is private or in
// review its owner alone. Every route that looks an item up by an id from a request looks it up
// here, and every list of items others see chooses only public ones; to anyone else such an item
// does not exist. What decides over a user's own comment or like is its author, not the item: an
// author takes either back whatever became of the item since. Review is the service's: an owner's
// `is_open` is kept for after it and takes no item out of it.
#include <cstdint>
#include <string_view>

#include "foundation/Value.h"

namespace service {

struct Session;

// The condition of a public item, on the items table as `items`.
inline constexpr const char* kPublicItem = "items.is_open = 1 AND items.in_review = 0";

// The item's row (the items table's columns with its owner's "user_name" and "user_image") when
// it is of `kind` and the session's viewer may reach it, else an empty dictionary.
kit::Dict reachableItem(const Session& session, std::string_view kind, std::int64_t id);

}  // namespace service
