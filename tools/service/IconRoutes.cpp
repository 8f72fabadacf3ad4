// The detail and download routes of every kind (see DetailRoutes.h), the icon's, and
// "/comment/delete" (the comment's author only, whether or not the item is still open to them).
#include <algorithm>
#include <cstdint>

#include "Blocks.h"
#include "DetailRoutes.h"
#include "ItemAccess.h"
#include "Params.h"
#include "Removal.h"
#include "Replies.h"
#include "Route.h"
#include "Store.h"
#include "foundation/Date.h"
#include "foundation/DateFormatter.h"

namespace service {
namespace {

// At most this many comments go into a detail reply, newest first; the total shown beside them
// comes from the item's own count.
constexpr int kNewestComments = 5;
constexpr std::size_t kLongestReport = 1000;

// The icon kind, registered by addIconRoutes under "/icon"; the routes keep its address, which its
// static storage keeps valid.
constexpr DetailKind kIcon{"icon", "target_icon_id", "Icon not found.", "wp", "related_wps", "wps"};

// Every tag on the item as {id, name}, ordered by tag id; an item with no tags gives an empty
// array.
kit::Array tagsOf(Session& session, std::int64_t id) {
    kit::Array tags;
    for (const auto& row : session.store.query(
             "SELECT tags.id, tags.name FROM item_tags JOIN tags ON tags.id = item_tags.tag_id"
             " WHERE item_tags.item_id = ? ORDER BY tags.id",
             {id}))
        tags.push_back(kit::Dict{{"id", row["id"]}, {"name", row["name"]}});
    return tags;
}

// The service's date text of a comment: "yyyy/MM/dd HH:mm" in the device's time zone.
std::string commentDate(double created) { return kit::DateFormatter::format(kit::Date(created), "yyyy/MM/dd HH:mm"); }

// The item's newest comments and its number of comments (`item` is its row).
kit::Dict commentsOf(Session& session, const kit::Dict& item) {
    // Up to kNewestComments comments, newest created first with the higher id breaking ties;
    // "count" is the item row's comment_count, not this list's size, so an item with 8 comments
    // shows 5 and counts 8.
    const std::int64_t id = item["id"].integerValue();
    kit::Array comments;
    for (const auto& row : session.store.query(
             "SELECT comments.id, comments.user_id, users.name AS user_name, comments.text, comments.created"
             " FROM comments JOIN users ON users.id = comments.user_id WHERE comments.item_id = ?"
             " ORDER BY comments.created DESC, comments.id DESC LIMIT ?",
             {id, kNewestComments}))
        comments.push_back(kit::Dict{{"id", row["id"]},
                                     {"user_id", row["user_id"]},
                                     {"user_name", row["user_name"]},
                                     {"description", row["text"]},
                                     {"date", commentDate(row["created"].doubleValue())}});
    return kit::Dict{{"count", item["comment_count"].integerValue()}, {"comments", std::move(comments)}};
}

// Only related items of the kind's related kind that are public, in their stored position; "count"
// is how many pass that filter, so a private or in-review related item neither appears nor counts,
// even to its owner.
kit::Dict relatedOf(Session& session, const DetailKind& kind, std::int64_t id) {
    const auto rows = session.store.query("SELECT " + std::string(kItemColumns) +
                                              " FROM related_items JOIN items ON items.id = related_items.related_id"
                                              " WHERE related_items.item_id = ? AND items.kind = ? AND " +
                                              kPublicItem +
                                              " ORDER BY related_items.position",
                                          {id, kind.relatedKind});
    return kit::Dict{{"count", static_cast<long long>(rows.size())}, {kind.relatedList, itemObjects(rows, session)}};
}

// Unknown, wrong-kind or unreachable ids give the kind's not-found failure before anything is
// written.
Reply detail(const DetailKind& kind, const WireRequest& request, Session& session) {
    const std::int64_t id = decimalText(request.params, kind.idKey, kIdRange);
    const kit::Dict item = reachableItem(session, kind.kind, id);
    if (item.empty()) return Reply::failure(kind.notFound);
    // Ensures a details row exists so the UPDATE always finds one; each detail request, the
    // owner's included, adds a view.
    session.store.execute("INSERT OR IGNORE INTO item_details (item_id) VALUES (?)", {id});
    session.store.execute("UPDATE item_details SET views = views + 1 WHERE item_id = ?", {id});
    // Read after the increment, so "count" already includes this view.
    const kit::Dict details = session.store.queryRow("SELECT * FROM item_details WHERE item_id = ?", {id});
    // Name of the row with that id in the categories or colors table; the table name comes only
    // from the literals passed below.
    const auto lists = [&](const char* table, const kit::Value& listID) {
        return session.store.queryRow(std::string("SELECT name FROM ") + table + " WHERE id = ?", {listID})["name"];
    };
    const long long viewer = session.account ? session.account->id : 0;
    const bool liked =
        !session.store.queryRow("SELECT 1 AS liked FROM likes WHERE user_id = ? AND item_id = ?", {viewer, id}).empty();
    const std::string userImage = item["user_image"].stringValue();

    kit::Dict result{{"id", item["id"]},
                     {"name", item["name"]},
                     {"user_id", item["user_id"]},
                     {"user_name", item["user_name"]},
                     {"user_image", userImage.empty() ? "" : session.pictureURL(userImage)},
                     {"image", session.pictureURL(item["image"].stringValue())},
                     {"description", details["description"]},
                     {"downloads", item["downloads"]},
                     {"count", details["views"]},
                     {"goods", item["goods"]},
                     {"category", lists("categories", item["category_id"])},
                     {kind.categoryKey, item["category_id"]},
                     {"color", lists("colors", item["color_id"])},
                     {"color_id", item["color_id"]},
                     {"tags", tagsOf(session, id)},
                     {"is_gross", item["is_gross"]},
                     {"is_good", liked ? 1 : 0},
                     {"is_open", item["is_open"]},
                     {"status", details["open_status"]},
                     {kind.relatedKey, relatedOf(session, kind, id)},
                     {"comments", commentsOf(session, item)}};
    // A kind may add its own members after the common ones, with the item row and session at hand.
    if (kind.addOwnMembers) kind.addOwnMembers(result, item, session);
    // The service's "close_mode" notice goes beside the result as an integer.
    return Reply::success(std::move(result),
                          kit::Dict{{"close_mode", kit::Value(notice(session.store, "close_mode")).intValue()}});
}

// Whether the user likes the item of that kind, whoever may reach it now.
bool likes(Session& session, const DetailKind& kind, std::int64_t user, std::int64_t id) {
    return !session.store
                .queryRow("SELECT 1 AS liked FROM likes JOIN items ON items.id = likes.item_id"
                          " WHERE likes.user_id = ? AND likes.item_id = ? AND items.kind = ?",
                          {user, id, kind.kind})
                .empty();
}

// A like is given to an item the user reaches, and taken back by its giver whatever became of the
// item's visibility since; the reply carries the item's like count only while the user reaches it.
Reply like(const DetailKind& kind, bool liked, const WireRequest& request, Session& session) {
    const std::int64_t id = decimalText(request.params, kind.idKey, kIdRange);
    if (!session.account) return Reply::failure("Login please.");
    const std::int64_t user = session.account->id;
    const kit::Dict item = reachableItem(session, kind.kind, id);
    // An unreachable item refuses a like, but an unlike goes on while the user still has a like on
    // an item of this kind: an item made private after being liked can still be unliked.
    if (item.empty() && (liked || !likes(session, kind, user, id))) return Reply::failure(kind.notFound);
    // Giving a like checks blocks() between the item's owner and the user; taking one back never
    // does.
    if (liked && blocks(session.store, item["user_id"].integerValue(), user)) return Reply::failure(kBlockedText);
    // Checking and changing in one transaction makes repeats harmless: a second "good" finds the
    // like already there and inserts nothing.
    session.store.transaction([&] {
        const bool had =
            !session.store.queryRow("SELECT 1 AS liked FROM likes WHERE user_id = ? AND item_id = ?", {user, id}).empty();
        if (had == liked) return;
        session.store.execute(liked ? "INSERT INTO likes (user_id, item_id) VALUES (?, ?)"
                                    : "DELETE FROM likes WHERE user_id = ? AND item_id = ?",
                              {user, id});
    });
    // An item the user no longer reaches gets only its id back, so its like count stays hidden.
    if (item.empty()) return Reply::success(kit::Dict{{kind.idKey, id}});
    // goods is read afresh from the items row after the change, not taken from `item`, which was
    // read before it.
    const auto goods = session.store.queryRow("SELECT goods FROM items WHERE id = ?", {id})["goods"];
    return Reply::success(kit::Dict{{"goods", goods}, {kind.idKey, id}});
}

Reply deleteItem(const DetailKind& kind, const WireRequest& request, Session& session) {
    const std::int64_t id = decimalText(request.params, kind.idKey, kIdRange);
    // Reachability comes first, so a stranger asking for another's private item gets not-found
    // rather than the owner refusal, while an owner may delete their own private or in-review
    // item.
    const kit::Dict item = reachableItem(session, kind.kind, id);
    if (item.empty()) return Reply::failure(kind.notFound);
    if (!session.account || session.account->id != item["user_id"].integerValue())
        return Reply::failure("Only its owner may delete it.");
    session.store.transaction([&] { removeItem(session.store, id); });
    return Reply::success(kit::Dict());
}

Reply report(const DetailKind& kind, const WireRequest& request, Session& session) {
    const std::int64_t id = jsonInteger(request.params, kind.idKey, kIdRange);
    const std::string reason = text(request.params, "comment", kLongestReport);
    // The reason is checked before the item, so an empty reason where the kind requires one fails
    // even for an unknown id.
    if (reason.empty() && kind.reasonRequired) return Reply::failure("Please enter the report.");
    if (reachableItem(session, kind.kind, id).empty()) return Reply::failure(kind.notFound);
    // A signed-out reporter is stored with a null user; each request adds its own row, with
    // nothing merged.
    session.store.execute("INSERT INTO reports (item_id, user_id, text, created) VALUES (?, ?, ?, ?)",
                          {id, session.account ? kit::Value(session.account->id) : kit::Value(), reason,
                           kit::Date::now().timeIntervalSince1970()});
    return Reply::success(kit::Dict());
}

// A comment is deleted by its author whatever became of its item's visibility since; to anyone
// else a comment on an item they do not reach does not exist.
Reply deleteComment(const WireRequest& request, Session& session) {
    const std::int64_t id = decimalText(request.params, "target_comment_id", kIdRange);
    // mode is read with a bound of 8 and must then name one of the three kinds; the comment is
    // only found on an item of that kind.
    const std::string mode = text(request.params, "mode", 8);
    if (mode != "icon" && mode != "wp" && mode != "st")
        throw BadParameter("The mode must be icon, wp or st.");
    const kit::Dict comment = session.store.queryRow(
        "SELECT comments.user_id, comments.item_id FROM comments JOIN items ON items.id = comments.item_id"
        " WHERE comments.id = ? AND items.kind = ?",
        {id, mode});
    // The author bypasses reachability; anyone else who cannot reach the item gets not-found, and
    // only someone who reaches it learns the comment exists and is refused as a non-author.
    const bool authored = !comment.empty() && session.account && session.account->id == comment["user_id"].integerValue();
    if (comment.empty() || (!authored && reachableItem(session, mode, comment["item_id"].integerValue()).empty()))
        return Reply::failure("The comment was not found.");
    if (!authored) return Reply::failure("Only its author may delete a comment.");
    // Replies to the comment are deleted first, in the same transaction, so none is left pointing
    // at a removed comment.
    session.store.transaction([&] {
        session.store.execute("DELETE FROM comment_replies WHERE comment_id = ?", {id});
        session.store.execute("DELETE FROM comments WHERE id = ?", {id});
    });
    return Reply::success(kit::Dict());
}

Reply downloadReply(const DetailKind& kind, const WireRequest& request, Session& session) {
    const std::int64_t id = decimalText(request.params, kind.idKey, kIdRange);
    // Each call on a reachable item adds one download, and the count is read back after the
    // update.
    if (reachableItem(session, kind.kind, id).empty()) return Reply::failure(kind.notFound);
    session.store.execute("UPDATE items SET downloads = downloads + 1 WHERE id = ?", {id});
    return Reply::success(
        kit::Dict{{"downloads", session.store.queryRow("SELECT downloads FROM items WHERE id = ?", {id})["downloads"]}});
}

}  // namespace

void addDownloadRoute(RouteTable& routes, const DetailKind& kind, const std::string& prefix) {
    // The route keeps a pointer, not a copy, so `kind` must outlive the table.
    const DetailKind* k = &kind;
    routes[prefix + "/download"] = [k](const WireRequest& r, Session& s) { return downloadReply(*k, r, s); };
}

// Five routes under `prefix` (detail, good, nogood, delete and report), each bound to the same
// kind.
void addDetailRoutes(RouteTable& routes, const DetailKind& kind, const std::string& prefix) {
    const DetailKind* k = &kind;
    routes[prefix + "/detail"] = [k](const WireRequest& r, Session& s) { return detail(*k, r, s); };
    routes[prefix + "/good"] = [k](const WireRequest& r, Session& s) { return like(*k, true, r, s); };
    routes[prefix + "/nogood"] = [k](const WireRequest& r, Session& s) { return like(*k, false, r, s); };
    routes[prefix + "/delete"] = [k](const WireRequest& r, Session& s) { return deleteItem(*k, r, s); };
    routes[prefix + "/report"] = [k](const WireRequest& r, Session& s) { return report(*k, r, s); };
}

void addIconRoutes(RouteTable& routes) {
    addDetailRoutes(routes, kIcon, "/icon");
    // One comment-delete route serves every kind, which it takes from the request's "mode".
    routes["/comment/delete"] = deleteComment;
}

}  // namespace service
