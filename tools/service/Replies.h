#pragma once
// The reply objects that many routes share: items of the three kinds and users, written from rows
// of the store with their pictures as addresses, and the service's notices.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Value.h"

namespace service {

struct Session;
class Store;

// The item columns every item writer reads, for "SELECT <kItemColumns> FROM items ...".
inline constexpr std::string_view kItemColumns = "id, kind, user_id, name, image, is_gross, height, is_match";

// By the row's kind: an icon {id, name, image, is_gross}, a wallpaper {id, name, image, is_match,
// img_height, user_id} or a stamp {id, name, image, user_id}.
kit::Dict itemObject(const kit::Dict& row, const Session& session);
kit::Array itemObjects(const std::vector<kit::Dict>& rows, const Session& session);
// A user {id, name, image} from a row with the users table's columns.
kit::Dict userObject(const kit::Dict& row, const Session& session);

// A text of the notices table ("" when it has none).
std::string notice(Store& store, std::string_view key);

}  // namespace service
