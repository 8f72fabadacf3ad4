/*
 * Builds the SQL parts of a content search. selection() turns "keyword_type" and "keyword" into a
 * FROM/WHERE fragment with bound values, a default order and a title, and ownSelection does the
 * same for the viewer's own items. searchedItems picks one of the two and puts the "sort" terms in
 * front of its order. pageStatement wraps any Selection into a paged SELECT. The kOwnStates table
 * drives both ownSelection and addOwnCounts, so each state's condition and count key stay paired.
 */
#include "ListSearch.h"

#include "ItemAccess.h"
#include "Params.h"
#include "Store.h"

namespace service {
namespace {

struct OwnState {
    const char* keyword;
    const char* countPrefix;
    const char* condition;
};

// Each entry holds the keyword that selects it, the prefix of its count key, and an SQL condition
// appended after "AND".
constexpr OwnState kOwnStates[] = {
    {"approval", "open_", kPublicItem},
    {"disapprove+closed", "dis_", "items.is_open = 0 AND items.in_review = 0"},
    {"request", "req_", "items.in_review = 1"},
};

// The viewer's own items of the kind in the state "keyword" names.
Selection ownSelection(const ListKind& kind, const kit::Dict& params, const Account& viewer) {
    // For the viewer's own items "keyword_type" is required and must be "status"; any other value
    // throws before "keyword" is read.
    if (text(params, "keyword_type", 32) != "status")
        throw BadParameter("The keyword type must be status for the scope myself.");
    const std::string keyword = text(params, "keyword", 32);
    // The first entry whose keyword matches wins. The values follow the placeholder order (kind,
    // then user id), and the title is the viewer's name.
    for (const OwnState& state : kOwnStates)
        if (keyword == state.keyword)
            return Selection{std::string(" FROM items WHERE items.kind = ? AND items.user_id = ? AND ") + state.condition,
                             {kind.kind, viewer.id}, "items.created DESC, items.id DESC", viewer.name};
    throw BadParameter("The keyword must be approval, disapprove+closed or request.");
}

// The order terms of "sort" before those of the selection.
std::string sortedOrder(const kit::Dict& params, const std::string& order) {
    // A missing "sort" means "approved", which keeps the selection's order. Other sorts are placed
    // in front, so the selection's order only breaks ties; "dl" on the default gives
    // "items.downloads DESC, items.created DESC, items.id DESC".
    const std::string sort = text(params, "sort", 16, "approved");
    if (sort == "approved") return order;
    if (sort == "dl") return "items.downloads DESC, " + order;
    if (sort == "comment") return "items.comment_count DESC, " + order;
    throw BadParameter("The sort must be dl, comment or approved.");
}

}  // namespace

Selection selection(const ListKind& kind, const kit::Dict& params, Store& store) {
    const std::string type = text(params, "keyword_type", 32, "");
    // Each branch below either appends a condition with += or replaces the FROM clause with one
    // that joins another table. Either way the kind stays the first value and the branch's own
    // value follows it, matching the placeholder order.
    Selection s{" FROM items WHERE items.kind = ? AND " + std::string(kPublicItem), {kind.kind}, "items.created DESC, items.id DESC",
                "New"};
    if (type.empty()) return s;
    if (type == "keyword") {
        const std::string keyword = text(params, "keyword", kLongestKeyword);
        // The backslash is the LIKE escape character, so the pattern from likePattern is matched
        // under that escape.
        s.from += " AND items.name LIKE ? ESCAPE '\\'";
        s.params.push_back(likePattern(keyword));
        s.title = keyword;
    } else if (type == "tag_id") {
        const auto tag = decimalText(params, "keyword", kIdRange);
        // From the tag's own rows (a CROSS JOIN keeps that order): a tag names a few of the items.
        s.from = " FROM item_tags CROSS JOIN items ON items.id = item_tags.item_id"
                 " WHERE items.kind = ? AND " + std::string(kPublicItem) + " AND item_tags.tag_id = ?";
        s.params.push_back(tag);
        s.title = store.queryRow("SELECT name FROM tags WHERE id = ?", {tag})["name"].stringValue();
    } else if (type == "attention_id") {
        const auto attention = decimalText(params, "keyword", kIdRange);
        s.from = " FROM items JOIN attention_items ON attention_items.item_id = items.id"
                 " WHERE items.kind = ? AND " + std::string(kPublicItem) + " AND attention_items.attention_id = ?";
        s.params.push_back(attention);
        // This replaces the newest-first order with the attention's own positions; sortedOrder may
        // still put a sort in front of it.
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
                 " WHERE items.kind = ? AND " + std::string(kPublicItem) + " AND likes.user_id = ?";
        s.params.push_back(user);
        s.title = store.queryRow("SELECT name FROM users WHERE id = ?", {user})["name"].stringValue();
    } else if (type == "user_id") {
        const auto user = decimalText(params, "keyword", kIdRange);
        s.from += " AND items.user_id = ?";
        s.params.push_back(user);
        s.title = store.queryRow("SELECT name FROM users WHERE id = ?", {user})["name"].stringValue();
    } else {
        throw BadParameter("The keyword type must be keyword, tag_id, attention_id, " +
                           std::string(kind.categoryType) + ", color_id, good_user_id or user_id.");
    }
    return s;
}

Selection searchedItems(const ListKind& kind, const kit::Dict& params, Store& store, const Account* owner) {
    // Given an owner, ownSelection is used and the ordinary keyword types are not accepted.
    Selection s = owner ? ownSelection(kind, params, *owner) : selection(kind, params, store);
    s.order = sortedOrder(params, s.order);
    return s;
}

// The selection's values are copied, then limit and offset are appended to match the trailing
// "LIMIT ? OFFSET ?". For example, page 3 of 60 gives offset 120.
Statement pageStatement(const Selection& items, std::int64_t page, std::int64_t limit) {
    kit::Array params = items.params;
    params.push_back(limit);
    params.push_back((page - 1) * limit);
    return {"SELECT items.id, items.kind, items.user_id, items.name, items.image, items.is_gross, items.height,"
            " items.is_match" + items.from + " ORDER BY " + items.order + " LIMIT ? OFFSET ?",
            std::move(params)};
}

// Runs one COUNT per state and stores each under its prefix and kind, such as "dis_wp_count".
void addOwnCounts(const ListKind& kind, const Account& viewer, Store& store, kit::Dict& result) {
    for (const OwnState& state : kOwnStates)
        result.set(std::string(state.countPrefix) + kind.kind + "_count",
                   store.queryRow(std::string("SELECT COUNT(*) AS count FROM items WHERE items.kind = ?"
                                              " AND items.user_id = ? AND ") + state.condition,
                                  {kind.kind, viewer.id})["count"]);
}

}  // namespace service
