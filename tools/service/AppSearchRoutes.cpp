// The apps of the shortcut set-up.
// "/ad/search": a page of the promoted apps of one `ad_type` ("recommend", "charge" or "free"),
// "page" from 0 and "limit" (1 to 100, 20 when missing) as decimal text, leaving out the App Store
// ids of "deny_store_ids" (an array of texts). The reply gives the page's entries, the number of
// entries left after the denial ("count") and the page.
// "/apply/search": every app that a shortcut can open, with its URL schemes ("schemes", a list of
// {"sheme": scheme}).
#include <algorithm>
#include <set>

#include "AppSearchSampleData.h"
#include "Params.h"
#include "Route.h"
#include "Store.h"

namespace service {
namespace {

constexpr Range kFoundAppPages{0, 1'000'000};
constexpr std::int64_t kDefaultFoundAppLimit = 20;
constexpr std::size_t kLongestAdType = 16;
constexpr std::size_t kMostDenied = 10'000;
constexpr std::size_t kLongestSearchedStoreID = 64;

std::set<std::string> deniedIds(const kit::Dict& params) {
    std::set<std::string> ids;
    const kit::Value& value = params["deny_store_ids"];
    if (value.isNull()) return ids;
    const kit::Array* array = value.asArray();
    if (!array) throw BadParameter("deny_store_ids: not a list");
    if (array->size() > kMostDenied) throw BadParameter("deny_store_ids: too many");
    for (const kit::Value& id : *array) {
        const std::string* text = id.asString();
        if (!text || text->size() > kLongestSearchedStoreID) throw BadParameter("deny_store_ids: not a list of ids");
        ids.insert(*text);
    }
    return ids;
}

Reply adSearch(const WireRequest& request, Session& session) {
    const std::string adType = text(request.params, "ad_type", kLongestAdType);
    if (adType != "recommend" && adType != "charge" && adType != "free") return Reply::failure("Unknown ad_type.");
    const std::int64_t page = decimalText(request.params, "page", kFoundAppPages, 0);
    const std::int64_t limit = decimalText(request.params, "limit", kLimitRange, kDefaultFoundAppLimit);
    const std::set<std::string> denied = deniedIds(request.params);

    std::vector<kit::Dict> rows = session.store.query(
        "SELECT store_id, name, image, link, description, currency, price FROM ad_apps WHERE ad_type = ?"
        " ORDER BY position, id",
        {adType});
    std::erase_if(rows, [&](const kit::Dict& row) { return denied.contains(row["store_id"].stringValue()); });
    kit::Array lists;
    const auto first = static_cast<std::size_t>(page * limit);
    for (std::size_t i = first; i < rows.size() && i < first + static_cast<std::size_t>(limit); ++i) {
        kit::Dict entry = rows[i];
        entry.set("image", session.pictureURL(rows[i]["image"].stringValue()));
        lists.push_back(std::move(entry));
    }
    return Reply::success(kit::Dict{{"lists", std::move(lists)},
                                    {"count", static_cast<std::int64_t>(rows.size())},
                                    {"page", page}});
}

Reply applySearch(const WireRequest& /*request*/, Session& session) {
    kit::Array lists;
    for (const kit::Dict& row :
         session.store.query("SELECT store_id, name, image, schemes FROM search_apps ORDER BY position, id")) {
        kit::Array schemes;
        const std::string joined = row["schemes"].stringValue();
        for (std::size_t start = 0; start < joined.size();) {
            const std::size_t comma = std::min(joined.find(',', start), joined.size());
            schemes.push_back(kit::Dict{{"sheme", joined.substr(start, comma - start)}});
            start = comma + 1;
        }
        lists.push_back(kit::Dict{{"store_id", row["store_id"]},
                                  {"name", row["name"]},
                                  {"image", session.pictureURL(row["image"].stringValue())},
                                  {"schemes", std::move(schemes)}});
    }
    return Reply::success(kit::Dict{{"lists", std::move(lists)}});
}

}  // namespace

void addAppSearchRoutes(RouteTable& routes) {
    routes["/ad/search"] = {adSearch, kTextBodyBytes + listBodyBytes(kMostDenied, kLongestSearchedStoreID)};
    routes["/apply/search"] = applySearch;
}

}  // namespace service
