/*
 * Reads one item of a kind with its owner's name and picture, only when it is public or owned by
 * the viewer; a signed-out viewer is looked up as user 0.
 */
#include "ItemAccess.h"

#include <string>

#include "Route.h"
#include "Store.h"

namespace service {

kit::Dict reachableItem(const Session& session, std::string_view kind, std::int64_t id) {
    const long long viewer = session.account ? session.account->id : 0;
    return session.store.queryRow(
        "SELECT items.*, users.name AS user_name, users.image AS user_image FROM items"
        " JOIN users ON users.id = items.user_id WHERE items.id = ? AND items.kind = ?"
        " AND ((" + std::string(kPublicItem) + ") OR items.user_id = ?)",
        {id, std::string(kind), viewer});
}

}  // namespace service
