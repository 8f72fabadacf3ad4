// The content searches and download rankings of the three kinds.
//
// "/icon/search", "/wp/search", "/st/search": a page of the open items of the kind, newest first,
// chosen by "keyword_type": none for every item, "keyword" for names holding "keyword",
// "tag_id" for the items of the tag whose id "keyword" holds, "attention_id" for the items of that
// attention menu in its order, the kind's category type ("category_id", "wp_category_id",
// "st_category_id") or "color_id" for the items of that category or colour, "good_user_id" for
// the items that the user whose id "keyword" holds has liked, "user_id" for those the user has
// posted. "sort" "dl" orders them by downloads, "comment" by their number of comments, "approved"
// (or none) keeps the order above. Pages count from 1 ("page" "0" is page 1) and hold "limit" items;
// the result has "title", "lists", "page" and "count", and with the flag "isget_iconid",
// "isget_wpid" or "isget_stid" "1" the ids of every item up to that page ("icon_ids"...).
// With "scope" "myself" (signed in) and "keyword_type" "status": the viewer's own items of the
// kind in the publication state "keyword" names: "approval" (open, not in review),
// "disapprove+closed" (neither open nor in review) or "request" (in review); the result then also
// counts the viewer's items of the kind in each state ("open_icon_count", "dis_icon_count",
// "req_icon_count", with "wp" or "st" for the other kinds).
//
// "/ranking/search", "/wp_ranking/search", "/st_ranking/search": the most downloaded items of
// "scope": "monthly" and "weekly" rank every open item, "daily" only the seven newest; "lists"
// holds the first "limit" places with "user_name" and "downloads". "/ranking/search" with the
// "ranking_type" "user" gives the popular users of "scope" "weekly" or "total" (user_id,
// user_name, user_image, follower_num). With the "ranking_type" of the
// kind's categories ("category", "wp_category", "st_category") or "color", or none and
// "keyword_type" "tag_id", the "weekly" places of the category, colour or tag whose id "keyword"
// holds.
#include <algorithm>
#include <string>

#include "ItemAccess.h"
#include "ListSearch.h"
#include "Params.h"
#include "Replies.h"
#include "Route.h"
#include "Store.h"

namespace service {
namespace {

constexpr Range kListPages{0, 100000};
constexpr int kDailyPlaces = 7;

Reply search(const ListKind& kind, const WireRequest& request, Session& session) {
    const kit::Dict& params = request.params;
    const auto page = std::max<std::int64_t>(1, decimalText(params, "page", kListPages, 0));
    const auto limit = decimalText(params, "limit", kLimitRange, 60);
    const bool withIds = flagText(params, kind.flagKey, false);
    text(params, "response_type", 16, "list");
    const bool own = text(params, "scope", 16, "all") == "myself";
    if (own && !session.account) return Reply::failure("Please log in again.");
    const Selection s = searchedItems(kind, params, session.store, own ? &*session.account : nullptr);

    const Statement pageRead = pageStatement(s, page, limit);
    const auto rows = session.store.query(pageRead.sql, pageRead.params);
    // A page that is not full is the last: it counts the items without reading them all again.
    const auto shown = static_cast<std::int64_t>(rows.size());
    const auto count =
        shown < limit && (shown > 0 || page == 1)
            ? (page - 1) * limit + shown
            : session.store.queryRow("SELECT COUNT(*) AS count" + s.from, s.params)["count"].integerValue();
    kit::Dict result{{"title", s.title},
                     {"lists", itemObjects(rows, session)},
                     {"page", page},
                     {"count", count}};
    if (withIds) {
        kit::Array idParams = s.params;
        idParams.push_back(page * limit);
        kit::Array ids;
        for (const auto& row : session.store.query("SELECT items.id" + s.from + " ORDER BY " + s.order + " LIMIT ?",
                                                   idParams))
            ids.push_back(row["id"]);
        result.set(kind.idsKey, std::move(ids));
    }
    if (own) addOwnCounts(kind, *session.account, session.store, result);
    return Reply::success(std::move(result));
}

// The open items a ranking covers: all of the kind, or those of one category, colour or tag.
Selection rankedItems(const ListKind& kind, const kit::Dict& params, const std::string& type, Store& store) {
    if (type == kind.kind)
        return Selection{" FROM items WHERE kind = ? AND " + std::string(kPublicItem), {kind.kind}, "", ""};
    kit::Dict search = params;
    if (type == kind.categoryRankingType)
        search.set("keyword_type", kind.categoryType);
    else if (type == "color")
        search.set("keyword_type", "color_id");
    else if (!type.empty() || text(params, "keyword_type", 16, "") != "tag_id")
        throw BadParameter("The ranking type must be " + std::string(kind.kind) + ", " +
                           kind.categoryRankingType + " or color.");
    Selection s = selection(kind, search, store);
    s.from = " FROM (SELECT items.*" + s.from + ") AS items WHERE 1";
    return s;
}

Reply userRanking(const kit::Dict& params, Session& session) {
    const std::string scope = text(params, "scope", 16);
    if (scope != "weekly" && scope != "total")
        throw BadParameter("The scope must be weekly or total.");
    decimalText(params, "page", kListPages, 0);
    const auto limit = decimalText(params, "limit", kLimitRange, 50);
    kit::Array users;
    for (const auto& row : session.store.query(
             "SELECT r.user_id, r.follower_num, u.name, u.image FROM user_rankings r JOIN users u ON u.id = r.user_id"
             " WHERE r.scope = ? ORDER BY r.place LIMIT ?",
             {scope, limit})) {
        const std::string image = row["image"].stringValue();
        users.push_back(kit::Dict{{"user_id", row["user_id"]},
                                  {"user_name", row["name"]},
                                  {"user_image", image.empty() ? "" : session.pictureURL(image)},
                                  {"follower_num", row["follower_num"]}});
    }
    return Reply::success(kit::Dict{{"lists", std::move(users)}});
}

Reply ranking(const ListKind& kind, const WireRequest& request, Session& session) {
    const kit::Dict& params = request.params;
    const std::string type = text(params, "ranking_type", 16, "");
    if (type == "user" && std::string(kind.kind) == "icon") return userRanking(params, session);
    const std::string scope = text(params, "scope", 16);
    decimalText(params, "page", kListPages, 0);
    const auto limit = decimalText(params, "limit", kLimitRange, 50);
    const Selection items = rankedItems(kind, params, type, session.store);

    std::string ranked = "SELECT *" + items.from;
    std::string order = "items.downloads DESC, items.id";
    if (scope == "daily" && type == kind.kind) {
        ranked += " ORDER BY created DESC, id DESC LIMIT " + std::to_string(kDailyPlaces);
    } else if (scope == "weekly") {
        order = "items.goods DESC, items.downloads DESC, items.id";
    } else if (scope != "monthly" || type != kind.kind) {
        throw BadParameter("The scope must be daily, weekly or monthly, and weekly for a category.");
    }
    kit::Array bound = items.params;
    bound.push_back(limit);
    const auto rows = session.store.query(
        "SELECT items.*, users.name AS user_name FROM (" + ranked + ") AS items JOIN users ON users.id = items.user_id"
        " ORDER BY " + order + " LIMIT ?",
        bound);
    kit::Array places;
    for (const auto& row : rows) {
        kit::Dict place = itemObject(row, session);
        place.set("user_name", row["user_name"]);
        place.set("downloads", row["downloads"]);
        places.push_back(std::move(place));
    }
    return Reply::success(kit::Dict{{"lists", std::move(places)}});
}

}  // namespace

void addListRoutes(RouteTable& routes) {
    for (const ListKind& kind : kListKinds) {
        routes[kind.searchPath] = [&kind](const WireRequest& request, Session& session) {
            return search(kind, request, session);
        };
        routes[kind.rankingPath] = [&kind](const WireRequest& request, Session& session) {
            return ranking(kind, request, session);
        };
    }
}

}  // namespace service
