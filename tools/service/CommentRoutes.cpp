// The comment list of an item and writing to it: "/comment/lists" (pages of 20, newest first, with
// the total and the page, each reply with the user it answers) and "/comment/make" (signed-in
// users only; a reply names the comment it answers, which must be on the same item; neither the
// item's owner nor the answered comment's author may block the writer).
#include <cstdint>
#include <optional>
#include <string>

#include "Blocks.h"
#include "ItemAccess.h"
#include "Params.h"
#include "Route.h"
#include "Store.h"
#include "foundation/Date.h"
#include "foundation/DateFormatter.h"
#include "ui/TextUnits.h"

namespace service {
namespace {

constexpr std::int64_t kCommentPageSize = 20;
constexpr Range kCommentPages{0, INT32_MAX / kCommentPageSize};
constexpr std::size_t kLongestComment = 100;      // UTF-16 units, as the application counts
constexpr std::size_t kLongestCommentBytes = 400;  // no UTF-16 unit takes more than 4 bytes

struct CommentKind {
    const char* mode;   // "icon", as the requests name it and the items table stores it
    const char* idKey;  // "target_icon_id"
};

constexpr CommentKind kCommentKinds[] = {{"icon", "target_icon_id"}, {"wp", "target_wp_id"}, {"st", "target_st_id"}};

// The kind of the request's "mode", the id of its item, which the viewer must reach, and its owner.
struct CommentTarget {
    const CommentKind* kind = nullptr;
    std::int64_t itemID = 0;
    std::int64_t ownerID = 0;
};

std::optional<CommentTarget> targetOf(const WireRequest& request, Session& session) {
    const std::string mode = text(request.params, "mode", 8);
    for (const CommentKind& kind : kCommentKinds) {
        if (mode != kind.mode) continue;
        const std::int64_t id = decimalText(request.params, kind.idKey, kIdRange);
        const kit::Dict item = reachableItem(session, kind.mode, id);
        if (item.empty()) return std::nullopt;
        return CommentTarget{&kind, id, item["user_id"].integerValue()};
    }
    throw BadParameter("The mode must be icon, wp or st.");
}

// The service's date text of a comment: "yyyy-MM-dd HH:mm:ss" in the device's time zone.
std::string listDate(double created) {
    return kit::DateFormatter::format(kit::Date(created), "yyyy-MM-dd HH:mm:ss");
}

Reply lists(const WireRequest& request, Session& session) {
    const std::int64_t page = decimalText(request.params, "page", kCommentPages, 0);
    const auto target = targetOf(request, session);
    if (!target) return Reply::failure("The item was not found.");
    const std::int64_t count =
        session.store.queryRow("SELECT comment_count FROM items WHERE id = ?", {target->itemID})["comment_count"]
            .integerValue();
    // The page's ids come from the item's index alone; only its rows are joined. A row's number is
    // its place counted from the oldest comment.
    const auto rows = session.store.query(
        "SELECT comments.id, comments.user_id, users.name AS user_name, users.image AS user_image, comments.text,"
        " comments.created, comment_replies.reply_user_id, answered.name AS reply_user_name"
        " FROM (SELECT id FROM comments WHERE item_id = ? ORDER BY created DESC, id DESC LIMIT ? OFFSET ?) AS shown"
        " JOIN comments ON comments.id = shown.id JOIN users ON users.id = comments.user_id"
        " LEFT JOIN comment_replies ON comment_replies.comment_id = comments.id"
        " LEFT JOIN users AS answered ON answered.id = comment_replies.reply_user_id"
        " ORDER BY comments.created DESC, comments.id DESC",
        {target->itemID, kCommentPageSize, page * kCommentPageSize});
    kit::Array entries;
    std::int64_t num = count - page * kCommentPageSize;
    for (const auto& row : rows) {
        const std::string image = row["user_image"].stringValue();
        kit::Dict entry{{"id", row["id"]},
                        {"num", num--},
                        {"user_id", row["user_id"]},
                        {"user_name", row["user_name"]},
                        {"description", row["text"]},
                        {"user_image", image.empty() ? "" : session.pictureURL(image)},
                        {"date", listDate(row["created"].doubleValue())}};
        if (!row["reply_user_id"].isNull())
            entry.set("reply", kit::Dict{{"user_id", row["reply_user_id"]}, {"user_name", row["reply_user_name"]}});
        entries.push_back(std::move(entry));
    }
    return Reply::success(kit::Dict{{"lists", std::move(entries)}, {"count", count}, {"page", page}});
}

Reply make(const WireRequest& request, Session& session) {
    const std::string comment = text(request.params, "comment", kLongestCommentBytes);
    const auto target = targetOf(request, session);
    const std::optional<std::int64_t> answered =
        request.params["comment_id"].isNull() ? std::nullopt
                                              : std::optional(decimalText(request.params, "comment_id", kIdRange));
    if (!session.account) return Reply::failure("Login please.");
    if (!target) return Reply::failure("The item was not found.");
    if (blocks(session.store, target->ownerID, session.account->id)) return Reply::failure(kBlockedText);
    if (comment.empty()) return Reply::failure("Please enter a comment.");
    if (kit::utf16Length(comment) > kLongestComment)
        return Reply::failure("A comment is at most " + std::to_string(kLongestComment) + " characters long.");
    kit::Dict answeredRow;
    if (answered) {
        answeredRow = session.store.queryRow("SELECT user_id FROM comments WHERE id = ? AND item_id = ?",
                                             {*answered, target->itemID});
        if (answeredRow.empty()) return Reply::failure("The comment was not found.");
        if (blocks(session.store, answeredRow["user_id"].integerValue(), session.account->id))
            return Reply::failure(kBlockedText);
    }
    session.store.transaction([&] {
        const auto id = session.store.execute(
            "INSERT INTO comments (item_id, user_id, text, created) VALUES (?, ?, ?, ?)",
            {target->itemID, session.account->id, comment, kit::Date::now().timeIntervalSince1970()});
        if (answered)
            session.store.execute("INSERT INTO comment_replies (comment_id, reply_to, reply_user_id) VALUES (?, ?, ?)",
                                  {id, *answered, answeredRow["user_id"]});
    });
    return Reply::success(kit::Dict());
}

}  // namespace

void addCommentRoutes(RouteTable& routes) {
    routes["/comment/lists"] = lists;
    routes["/comment/make"] = make;
}

}  // namespace service
