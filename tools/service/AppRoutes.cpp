// "/apply/cpi": the promoted apps, a page at a time. "page" counts from 0 and "limit" caps a page
// (20 when missing); both are decimal text. The reply gives the page's entries, the total count and the page it holds.
// The sample apps carry no price or description, so every entry is free with no description.
#include "Params.h"
#include "Route.h"
#include "Store.h"

namespace service {
namespace {

constexpr std::int64_t kDefaultAppLimit = 20;
constexpr Range kAppPages{0, 1'000'000};

Reply promotedAppPage(const WireRequest& request, Session& session) {
    const std::int64_t limit = decimalText(request.params, "limit", kLimitRange, kDefaultAppLimit);
    const std::int64_t page = decimalText(request.params, "page", kAppPages, 0);
    kit::Array lists;
    for (const auto& row : session.store.query("SELECT id, store_id, name, image, campaign_id, is_download FROM apps"
                                               " ORDER BY position, id LIMIT ? OFFSET ?",
                                               {limit, page * limit})) {
        lists.push_back(kit::Dict{{"id", row["id"]},
                                  {"target_id", row["store_id"]},
                                  {"target_name", row["name"]},
                                  {"urlschemes", kit::Array()},
                                  {"image", session.pictureURL(row["image"].stringValue())},
                                  {"target_description", ""},
                                  {"target_price", "0"},
                                  {"asp_campaign_id", row["campaign_id"]},
                                  {"is_download", row["is_download"]}});
    }
    const kit::Value count = session.store.queryRow("SELECT COUNT(*) AS count FROM apps")["count"];
    return Reply::success(kit::Dict{{"lists", std::move(lists)}, {"count", count}, {"page", page}});
}

}  // namespace

void addAppRoutes(RouteTable& routes) { routes["/apply/cpi"] = promotedAppPage; }

}  // namespace service
