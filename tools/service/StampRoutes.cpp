// The stamp's detail routes (see DetailRoutes.h: "st_category_id", the related stamps, and a
// report that may come without a reason) and "/st/download", which counts a use of the stamp.
#include <cstdint>

#include "DetailRoutes.h"
#include "Params.h"
#include "Store.h"

namespace service {
namespace {

constexpr Range kIdRange{1, INT32_MAX};

constexpr DetailKind kStamp{"st", "target_st_id", "St not found.", "st", "related_sts", "sts", "st_category_id", false};

Reply download(const WireRequest& request, Session& session) {
    const std::int64_t id = decimalText(request.params, kStamp.idKey, kIdRange);
    if (session.store.queryRow("SELECT id FROM items WHERE id = ? AND kind = ?", {id, kStamp.kind}).empty())
        return Reply::failure(kStamp.notFound);
    session.store.execute("UPDATE items SET downloads = downloads + 1 WHERE id = ?", {id});
    return Reply::success(
        kit::Dict{{"downloads", session.store.queryRow("SELECT downloads FROM items WHERE id = ?", {id})["downloads"]}});
}

}  // namespace

void addStampRoutes(RouteTable& routes) {
    addDetailRoutes(routes, kStamp, "/st");
    routes["/st/download"] = download;
}

}  // namespace service
