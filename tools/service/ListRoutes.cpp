// The content searches and download rankings of the three kinds.
//
// "/icon/search", "/wp/search", "/st/search": a page of the open items of the kind, newest first,
// chosen by "keyword_type": none for every item, "keyword" for names holding "keyword",
// "tag_id" for the items of the tag whose id "keyword" holds, "attention_id" for the items of that
// attention menu in its order. Pages count from 1 ("page" "0" is page 1) and hold "limit" items;
// the result has "title", "lists", "page" and "count", and with the flag "isget_iconid",
// "isget_wpid" or "isget_stid" "1" the ids of every item up to that page ("icon_ids"...).
//
// "/ranking/search", "/wp_ranking/search", "/st_ranking/search": the most downloaded items of
// "scope": "monthly" and "weekly" rank every open item, "daily" only the seven newest; "lists"
// holds the first "limit" places with "user_name" and "downloads".
#include <algorithm>
#include <string>

#include "Params.h"
#include "Replies.h"
#include "Route.h"
#include "Store.h"

namespace service {
namespace {

constexpr Range kPages{0, 100000};
constexpr Range kLimits{1, 100};
constexpr Range kIds{1, 2147483647};
constexpr std::size_t kLongestKeyword = 200;
constexpr int kDailyPlaces = 7;

struct Kind {
    const char* kind;
    const char* searchPath;
    const char* rankingPath;
    const char* flagKey;
    const char* idsKey;
};

constexpr Kind kKinds[] = {
    {"icon", "/icon/search", "/ranking/search", "isget_iconid", "icon_ids"},
    {"wp", "/wp/search", "/wp_ranking/search", "isget_wpid", "wp_ids"},
    {"st", "/st/search", "/st_ranking/search", "isget_stid", "st_ids"},
};

// "%" and "_" of a keyword match themselves.
std::string likePattern(const std::string& keyword) {
    std::string pattern = "%";
    for (char c : keyword) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

struct Selection {
    std::string from;    // FROM and WHERE, with placeholders
    kit::Array params;   // their values
    std::string order;   // ORDER BY terms
    std::string title;
};

Selection selection(const Kind& kind, const kit::Dict& params, Store& store) {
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
        const auto tag = decimalText(params, "keyword", kIds);
        s.from = " FROM items JOIN item_tags ON item_tags.item_id = items.id"
                 " WHERE items.kind = ? AND items.is_open = 1 AND item_tags.tag_id = ?";
        s.params.push_back(tag);
        s.title = store.queryRow("SELECT name FROM tags WHERE id = ?", {tag})["name"].stringValue();
    } else if (type == "attention_id") {
        const auto attention = decimalText(params, "keyword", kIds);
        s.from = " FROM items JOIN attention_items ON attention_items.item_id = items.id"
                 " WHERE items.kind = ? AND items.is_open = 1 AND attention_items.attention_id = ?";
        s.params.push_back(attention);
        s.order = "attention_items.position, items.id";
        s.title = store.queryRow("SELECT title FROM attentions WHERE id = ?", {attention})["title"].stringValue();
    } else {
        throw BadParameter("The parameter \"keyword_type\" must be keyword, tag_id or attention_id.");
    }
    return s;
}

Reply search(const Kind& kind, const WireRequest& request, Session& session) {
    const kit::Dict& params = request.params;
    const auto page = std::max<std::int64_t>(1, decimalText(params, "page", kPages, 0));
    const auto limit = decimalText(params, "limit", kLimits, 60);
    const bool withIds = flagText(params, kind.flagKey, false);
    text(params, "response_type", 16, "list");
    text(params, "sort", 16, "approved");
    text(params, "scope", 16, "all");
    const Selection s = selection(kind, params, session.store);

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
    return Reply::success(std::move(result));
}

Reply ranking(const Kind& kind, const WireRequest& request, Session& session) {
    const kit::Dict& params = request.params;
    if (text(params, "ranking_type", 16) != kind.kind)
        throw BadParameter("The parameter \"ranking_type\" must be " + std::string(kind.kind) + ".");
    const std::string scope = text(params, "scope", 16);
    decimalText(params, "page", kPages, 0);
    const auto limit = decimalText(params, "limit", kLimits, 50);

    std::string ranked = "SELECT * FROM items WHERE kind = ? AND is_open = 1";
    std::string order = "items.downloads DESC, items.id";
    if (scope == "daily") {
        ranked += " ORDER BY created DESC, id DESC LIMIT " + std::to_string(kDailyPlaces);
    } else if (scope == "weekly") {
        order = "items.goods DESC, items.downloads DESC, items.id";
    } else if (scope != "monthly") {
        throw BadParameter("The parameter \"scope\" must be daily, weekly or monthly.");
    }
    const auto rows = session.store.query(
        "SELECT items.*, users.name AS user_name FROM (" + ranked + ") AS items JOIN users ON users.id = items.user_id"
        " ORDER BY " + order + " LIMIT ?",
        {kind.kind, limit});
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
    for (const Kind& kind : kKinds) {
        routes[kind.searchPath] = [&kind](const WireRequest& request, Session& session) {
            return search(kind, request, session);
        };
        routes[kind.rankingPath] = [&kind](const WireRequest& request, Session& session) {
            return ranking(kind, request, session);
        };
    }
}

}  // namespace service
