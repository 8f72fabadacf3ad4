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

#include "Params.h"
#include "Replies.h"
#include "Route.h"
#include "Store.h"

namespace service {
namespace {

constexpr Range kListPages{0, 100000};
constexpr int kDailyPlaces = 7;

struct ListKind {
    const char* kind;
    const char* searchPath;
    const char* rankingPath;
    const char* flagKey;
    const char* idsKey;
    const char* categoryType;         // the keyword type of its categories
    const char* categoryRankingType;  // the ranking type of its categories
};

constexpr ListKind kListKinds[] = {
    {"icon", "/icon/search", "/ranking/search", "isget_iconid", "icon_ids", "category_id", "category"},
    {"wp", "/wp/search", "/wp_ranking/search", "isget_wpid", "wp_ids", "wp_category_id", "wp_category"},
    {"st", "/st/search", "/st_ranking/search", "isget_stid", "st_ids", "st_category_id", "st_category"},
};

struct Selection {
    std::string from;    // FROM and WHERE, with placeholders
    kit::Array params;   // their values
    std::string order;   // ORDER BY terms
    std::string title;
};

Selection selection(const ListKind& kind, const kit::Dict& params, Store& store) {
    const std::string type = text(params, "keyword_type", 32, "");
    Selection s{" FROM items WHERE items.kind = ? AND items.is_open = 1", {kind.kind}, "items.created DESC, items.id DESC",
                "New"};
    if (type.empty()) return s;
    if (type == "keyword") {
        const std::string keyword = text(params, "keyword", kLongestKeyword);
        s.from += " AND items.name LIKE ? ESCAPE '\\'";
        s.params.push_back(likePattern(keyword));
        s.title = keyword;
    } else if (type == "tag_id") {
        const auto tag = decimalText(params, "keyword", kIdRange);
        s.from = " FROM items JOIN item_tags ON item_tags.item_id = items.id"
                 " WHERE items.kind = ? AND items.is_open = 1 AND item_tags.tag_id = ?";
        s.params.push_back(tag);
        s.title = store.queryRow("SELECT name FROM tags WHERE id = ?", {tag})["name"].stringValue();
    } else if (type == "attention_id") {
        const auto attention = decimalText(params, "keyword", kIdRange);
        s.from = " FROM items JOIN attention_items ON attention_items.item_id = items.id"
                 " WHERE items.kind = ? AND items.is_open = 1 AND attention_items.attention_id = ?";
        s.params.push_back(attention);
        s.order = "attention_items.position, items.id";
        s.title = store.queryRow("SELECT title FROM attentions WHERE id = ?", {attention})["title"].stringValue();
    } else if (type == kind.categoryType) {
        const auto category = decimalText(params, "keyword", kIdRange);
        s.from += " AND items.category_id = ?";
        s.params.push_back(category);
        s.title = store.queryRow("SELECT name FROM categories WHERE id = ?", {category})["name"].stringValue();
    } else if (type == "color_id") {
        const auto colour = decimalText(params, "keyword", kIdRange);
        s.from += " AND items.color_id = ?";
        s.params.push_back(colour);
        s.title = store.queryRow("SELECT name FROM colors WHERE id = ?", {colour})["name"].stringValue();
    } else if (type == "good_user_id") {
        const auto user = decimalText(params, "keyword", kIdRange);
        s.from = " FROM items JOIN likes ON likes.item_id = items.id"
                 " WHERE items.kind = ? AND items.is_open = 1 AND likes.user_id = ?";
        s.params.push_back(user);
        s.title = store.queryRow("SELECT name FROM users WHERE id = ?", {user})["name"].stringValue();
    } else if (type == "user_id") {
        const auto user = decimalText(params, "keyword", kIdRange);
        s.from += " AND items.user_id = ?";
        s.params.push_back(user);
        s.title = store.queryRow("SELECT name FROM users WHERE id = ?", {user})["name"].stringValue();
    } else {
        throw BadParameter("The parameter \"keyword_type\" must be keyword, tag_id, attention_id, " +
                           std::string(kind.categoryType) + ", color_id, good_user_id or user_id.");
    }
    return s;
}

struct OwnState {
    const char* keyword;
    const char* countPrefix;
    const char* condition;
};

constexpr OwnState kOwnStates[] = {
    {"approval", "open_", "items.is_open = 1 AND items.in_review = 0"},
    {"disapprove+closed", "dis_", "items.is_open = 0 AND items.in_review = 0"},
    {"request", "req_", "items.in_review = 1"},
};

// The viewer's own items of the kind in the state "keyword" names.
Selection ownSelection(const ListKind& kind, const kit::Dict& params, const Account& viewer) {
    if (text(params, "keyword_type", 32) != "status")
        throw BadParameter("The parameter \"keyword_type\" must be status for the scope myself.");
    const std::string keyword = text(params, "keyword", 32);
    for (const OwnState& state : kOwnStates)
        if (keyword == state.keyword)
            return Selection{std::string(" FROM items WHERE items.kind = ? AND items.user_id = ? AND ") + state.condition,
                             {kind.kind, viewer.id}, "items.created DESC, items.id DESC", viewer.name};
    throw BadParameter("The parameter \"keyword\" must be approval, disapprove+closed or request.");
}

// The viewer's items of the kind in each state, as "open_icon_count"...
void addOwnCounts(const ListKind& kind, const Account& viewer, Store& store, kit::Dict& result) {
    for (const OwnState& state : kOwnStates)
        result.set(std::string(state.countPrefix) + kind.kind + "_count",
                   store.queryRow(std::string("SELECT COUNT(*) AS count FROM items WHERE items.kind = ?"
                                              " AND items.user_id = ? AND ") + state.condition,
                                  {kind.kind, viewer.id})["count"]);
}

// The order terms of "sort" before those of the selection.
std::string sortedOrder(const kit::Dict& params, const std::string& order) {
    const std::string sort = text(params, "sort", 16, "approved");
    if (sort == "approved") return order;
    if (sort == "dl") return "items.downloads DESC, " + order;
    if (sort == "comment") return "items.comment_count DESC, " + order;
    throw BadParameter("The parameter \"sort\" must be dl, comment or approved.");
}

Reply search(const ListKind& kind, const WireRequest& request, Session& session) {
    const kit::Dict& params = request.params;
    const auto page = std::max<std::int64_t>(1, decimalText(params, "page", kListPages, 0));
    const auto limit = decimalText(params, "limit", kLimitRange, 60);
    const bool withIds = flagText(params, kind.flagKey, false);
    text(params, "response_type", 16, "list");
    const bool own = text(params, "scope", 16, "all") == "myself";
    if (own && !session.account) return Reply::failure("Please log in again.");
    Selection s = own ? ownSelection(kind, params, *session.account) : selection(kind, params, session.store);
    s.order = sortedOrder(params, s.order);

    const auto count = session.store.queryRow("SELECT COUNT(*) AS count" + s.from, s.params)["count"].integerValue();
    kit::Array pageParams = s.params;
    pageParams.push_back(limit);
    pageParams.push_back((page - 1) * limit);
    const std::string columns = "items.id, items.kind, items.user_id, items.name, items.image, items.is_gross,"
                                " items.height, items.is_match";
    const auto rows = session.store.query("SELECT " + columns + s.from + " ORDER BY " + s.order + " LIMIT ? OFFSET ?",
                                          pageParams);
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
    if (type == kind.kind) return Selection{" FROM items WHERE kind = ? AND is_open = 1", {kind.kind}, "", ""};
    kit::Dict search = params;
    if (type == kind.categoryRankingType)
        search.set("keyword_type", kind.categoryType);
    else if (type == "color")
        search.set("keyword_type", "color_id");
    else if (!type.empty() || text(params, "keyword_type", 16, "") != "tag_id")
        throw BadParameter("The parameter \"ranking_type\" must be " + std::string(kind.kind) + ", " +
                           kind.categoryRankingType + " or color.");
    Selection s = selection(kind, search, store);
    s.from = " FROM (SELECT items.*" + s.from + ") AS items WHERE 1";
    return s;
}

Reply userRanking(const kit::Dict& params, Session& session) {
    const std::string scope = text(params, "scope", 16);
    if (scope != "weekly" && scope != "total")
        throw BadParameter("The parameter \"scope\" must be weekly or total.");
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
        throw BadParameter("The parameter \"scope\" must be daily, weekly or monthly, and weekly for a category.");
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
