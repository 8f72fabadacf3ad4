/*
 * Turns store rows into the reply dictionaries routes share and reads one notice text; each writer
 * needs the request's Session, since picture names only become addresses through it.
 */
#include "Replies.h"

#include "Route.h"
#include "Store.h"

namespace service {

kit::Dict itemObject(const kit::Dict& row, const Session& session) {
    const std::string kind = row["kind"].stringValue();
    kit::Dict item{{"id", row["id"]},
                   {"name", row["name"]},
                   {"image", session.pictureURL(row["image"].stringValue())}};
    // An icon carries is_gross and no user_id; every other kind, wallpaper or stamp, carries
    // user_id instead.
    if (kind == "icon") {
        item.set("is_gross", row["is_gross"]);
    } else {
        item.set("user_id", row["user_id"]);
    }
    if (kind == "wp") {
        item.set("is_match", row["is_match"]);
        item.set("img_height", row["height"]);
    }
    return item;
}

kit::Array itemObjects(const std::vector<kit::Dict>& rows, const Session& session) {
    kit::Array items;
    items.reserve(rows.size());
    for (const auto& row : rows) items.emplace_back(itemObject(row, session));
    return items;
}

kit::Dict userObject(const kit::Dict& row, const Session& session) {
    const std::string image = row["image"].stringValue();
    // An empty image name stays "" rather than becoming the bare picture address.
    return {{"id", row["id"]}, {"name", row["name"]}, {"image", image.empty() ? "" : session.pictureURL(image)}};
}

std::string notice(Store& store, std::string_view key) {
    return store.queryRow("SELECT value FROM notices WHERE key = ?", {key})["value"].stringValue();
}

}  // namespace service
