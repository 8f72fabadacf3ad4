#pragma once
// What the content searches of the three kinds ("/icon/search", "/wp/search", "/st/search") and
// their rankings read: the items a request's parameters choose, in the order it asks for, and the
// statement of one page of them. The routes run these statements as they are spelled here.
#include <cstdint>
#include <string>

#include "Accounts.h"
#include "foundation/Value.h"

namespace service {

class Store;

struct ListKind {
    const char* kind;
    const char* searchPath;
    const char* rankingPath;
    const char* flagKey;
    const char* idsKey;
    const char* categoryType;         // the keyword type of its categories
    const char* categoryRankingType;  // the ranking type of its categories
};

inline constexpr ListKind kListKinds[] = {
    {"icon", "/icon/search", "/ranking/search", "isget_iconid", "icon_ids", "category_id", "category"},
    {"wp", "/wp/search", "/wp_ranking/search", "isget_wpid", "wp_ids", "wp_category_id", "wp_category"},
    {"st", "/st/search", "/st_ranking/search", "isget_stid", "st_ids", "st_category_id", "st_category"},
};

// Items of the items table, as parts of a statement.
struct Selection {
    std::string from;    // FROM and WHERE, with placeholders
    kit::Array params;   // their values
    std::string order;   // ORDER BY terms
    std::string title;
};

struct Statement {
    std::string sql;    // with placeholders
    kit::Array params;  // their values
};

// The open items of the kind that "keyword_type" and "keyword" choose (every one without a type),
// newest first, with the title of the search. An unknown type throws BadParameter.
Selection selection(const ListKind& kind, const kit::Dict& params, Store& store);
// What a search reads, in the order of "sort": with an `owner` ("scope" "myself") the owner's items
// of the kind in the publication state "keyword" names, else those selection() chooses.
Selection searchedItems(const ListKind& kind, const kit::Dict& params, Store& store, const Account* owner);
// Page `page` (from 1) of `limit` items, with the columns of a list entry.
Statement pageStatement(const Selection& items, std::int64_t page, std::int64_t limit);
// The viewer's items of the kind in each state, as "open_icon_count", "dis_icon_count" and
// "req_icon_count" ("wp" or "st" for the other kinds).
void addOwnCounts(const ListKind& kind, const Account& viewer, Store& store, kit::Dict& result);

}  // namespace service
