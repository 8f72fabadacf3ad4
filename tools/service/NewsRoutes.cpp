// The signed-in user's news: "/news/lists" (the notices, `mode` "news", or the user actions,
// "user_action", 20 per `page`, newest first and dated relative to the service's clock, the newest
// five minutes ago; an item only its owner may reach is named to its owner alone), "/news/allread" (every news read) and "/message/detail" (a direct message).
#include "ClockDates.h"
#include "ItemAccess.h"
#include "Params.h"
#include "Route.h"
#include "Store.h"

namespace service {
namespace {

// The accepted range of "page" values, passed to decimalText.
constexpr Range kNewsPages{1, 100000};
constexpr int kNewsPageSize = 20;
// This offset is added to each row's age, measured from the user's newest news, so the newest
// entry is dated this long before now and the others keep their spacing behind it.
constexpr double kNewestNewsAge = 300;

// The types of the notices list; every other type is a user action.
constexpr const char* kNoticeTypes = "('news', 'direct_message', 'icon_info', 'wp_info', 'st_info')";

// Any type without a "wp_" or "st_" prefix maps to "icon"; it only matters when the row carries an
// item.
std::string targetKey(const std::string& type) {
    if (type.starts_with("wp_")) return "wp";
    if (type.starts_with("st_")) return "st";
    return "icon";
}

// A row from the service has a null sender, which becomes id 0 and an empty name; an empty picture
// stays an empty URL.
kit::Dict newsEntry(const kit::Dict& row, const Session& session) {
    const std::string type = row["type"].stringValue();
    const std::string fromImage = row["from_image"].stringValue();
    kit::Dict entry{{"type", type},
                    {"id", row["id"]},
                    {"description", row["text"]},
                    {"url", row["url"]},
                    {"created", dateBeforeNow(kNewestNewsAge + row["age"].doubleValue())},
                    {"is_read", row["is_read"]},
                    {"from", kit::Dict{{"id", row["from_user_id"].isNull() ? kit::Value(0) : row["from_user_id"]},
                                       {"name", row["from_name"].isNull() ? kit::Value("") : row["from_name"]},
                                       {"image", fromImage.empty() ? "" : session.pictureURL(fromImage)}}}};
    // The LEFT JOIN leaves the item name null when the item is neither public nor the viewer's
    // own, so such an entry carries no target.
    if (!row["item_id"].isNull() && !row["item_name"].isNull()) {
        const std::string key = targetKey(type);
        kit::Dict target{{"id", row["item_id"]},
                         {"name", row["item_name"]},
                         {"image", session.pictureURL(row["item_image"].stringValue())},
                         {"status", row["status"]}};
        // Only icon targets carry the gross flag.
        if (key == "icon") target.set("is_gross", row["item_gross"]);
        entry.set(key, std::move(target));
    }
    return entry;
}

Reply newsLists(const WireRequest& request, Session& session) {
    // Both parameters are checked before the login, so a bad page or mode throws even when signed
    // out.
    const std::int64_t page = decimalText(request.params, "page", kNewsPages);
    const std::string mode = text(request.params, "mode", 16);
    if (mode != "news" && mode != "user_action")
        throw BadParameter("The mode must be news or user_action.");
    if (!session.account) return Reply::failure("Login please.");
    const std::int64_t user = session.account->id;
    const std::string list =
        std::string(" WHERE news.user_id = ? AND news.type ") + (mode == "news" ? "IN " : "NOT IN ") + kNoticeTypes;
    // The three user placeholders, in order, are the newest-date subquery, the item owner test and
    // the WHERE filter. The limit and offset follow them, matching the value list below.
    const std::string sql =
        "SELECT news.*, users.name AS from_name, users.image AS from_image, items.name AS item_name,"
        " items.image AS item_image, items.is_gross AS item_gross, " +
        ageSQL("news.created", "(SELECT MAX(created) FROM news WHERE user_id = ?)") +
        " AS age FROM news LEFT JOIN users ON users.id = news.from_user_id"
        " LEFT JOIN items ON items.id = news.item_id AND (" + std::string(kPublicItem) + " OR items.user_id = ?)" +
        list + " ORDER BY news.created DESC, news.id DESC LIMIT ? OFFSET ?";
    kit::Array lists;
    for (const auto& row : session.store.query(sql, {user, user, user, kNewsPageSize, (page - 1) * kNewsPageSize}))
        lists.push_back(newsEntry(row, session));
    // The count covers the whole list of the mode, not just the page, using the same WHERE
    // fragment.
    const auto count =
        session.store.queryRow("SELECT COUNT(*) AS count FROM news" + list, {user})["count"].integerValue();
    return Reply::success(kit::Dict{{"lists", std::move(lists)}, {"count", count}});
}

Reply allRead(const WireRequest&, Session& session) {
    if (!session.account) return Reply::failure("Login please.");
    // This marks the unread rows of both modes at once; rows already read are left untouched.
    session.store.execute("UPDATE news SET is_read = 1 WHERE user_id = ? AND is_read = 0", {session.account->id});
    return Reply::success(kit::Dict());
}

Reply messageDetail(const WireRequest& request, Session& session) {
    const std::int64_t id = decimalText(request.params, "target_message_id", kIdRange);
    if (!session.account) return Reply::failure("Login please.");
    // Because the query also requires the viewer's id and the direct_message type, another user's
    // message or a notice's id reads as not found.
    const kit::Dict message =
        session.store.queryRow("SELECT title, text FROM news WHERE id = ? AND user_id = ? AND type = 'direct_message'",
                               {id, session.account->id});
    if (message.empty()) return Reply::failure("The message was not found.");
    return Reply::success(
        kit::Dict{{"Message", kit::Dict{{"title", message["title"]}, {"description", message["text"]}}}});
}

}  // namespace

void addNewsRoutes(RouteTable& routes) {
    routes["/news/lists"] = newsLists;
    routes["/news/allread"] = allRead;
    routes["/message/detail"] = messageDetail;
}

}  // namespace service
