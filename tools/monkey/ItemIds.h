#pragma once
// The item ids (icon, wallpaper, stamp, user, comment) that travel between the application and the
// service, read with the service's own reader of the wire and the application's own reading of
// numbers, so an id is its decimal text whether it came as a number or as text.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/URLConnection.h"
#include "foundation/Value.h"

namespace monkey {

struct NamedId {
    std::string parameter;  // "target_icon_id"
    std::string id;         // "12"
};

// The ids a service request names in its parameters, or nothing when the request is not one the
// service reads (a picture, a page).
std::optional<std::vector<NamedId>> namedItemIds(const kit::URLRequest& request);

// Every id in a reply or an archive: the values of members named "id", "..._id" or "..._ids", and
// the "id" of the application's own links ("tavelin://...?id=12") given as text.
void collectIds(const kit::Value& value, std::set<std::string>& out);

// The "id" of a link of the application's own, when `text` is one.
std::optional<std::string> linkId(std::string_view text);

}  // namespace monkey
