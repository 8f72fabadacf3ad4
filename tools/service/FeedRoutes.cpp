// "/feed/lists": the newest open icons, wallpapers and stamps of the users whom the signed-in user
// follows, newest first, `limit` per `page`, each with its poster, likes, comments and the viewer's
// own like; dated relative to the service's clock, the newest three minutes ago.
#include "ClockDates.h"
#include "ItemAccess.h"
#include "Params.h"
#include "Route.h"
#include "Store.h"

namespace service {
namespace {

constexpr Range kFeedPages{1, 100000};
constexpr Range kLimitRange{1, 100};
constexpr double kNewestFeedAge = 180;

const std::string kFollowed =
    std::string(" FROM items JOIN follows ON follows.follow_id = items.user_id AND follows.user_id = ?"
                " JOIN users ON users.id = items.user_id WHERE ") +
    kPublicItem;

// The items a page can hold: of each followed user, only the newest up to the page's end (the
// first parameter here; the viewer is the second), so that a page costs the pages up to it, not
// every item of those users.
const std::string kFollowedUpToPage =
    std::string(" FROM follows JOIN items ON items.id IN (SELECT items.id FROM items"
                " WHERE items.user_id = follows.follow_id AND ") +
    kPublicItem + " ORDER BY items.created DESC, items.id DESC LIMIT ?) JOIN users ON users.id = items.user_id"
                  " WHERE follows.user_id = ?";

kit::Dict feedEntry(const kit::Dict& row, const Session& session) {
    const std::string kind = row["kind"].stringValue();
    const std::string userImage = row["user_image"].stringValue();
    kit::Dict entry{{"mode", kind},
                    {"id", row["id"]},
                    {"name", row["name"]},
                    {"image", session.pictureURL(row["image"].stringValue())},
                    {"is_good", row["is_good"]},
                    {"downloads", row["downloads"]},
                    {"goods", row["goods"]},
                    {"user_id", row["user_id"]},
                    {"user_image", userImage.empty() ? "" : session.pictureURL(userImage)},
                    {"user_name", row["user_name"]},
                    {"approved", dateBeforeNow(kNewestFeedAge + row["age"].doubleValue())},
                    {"comments", row["comments"]}};
    if (kind == "icon") entry.set("is_gross", row["is_gross"]);
    if (kind == "wp") {
        entry.set("is_match", row["is_match"]);
        entry.set("img_height", row["height"]);
    }
    return entry;
}

Reply feedLists(const WireRequest& request, Session& session) {
    const std::int64_t page = decimalText(request.params, "page", kFeedPages);
    const std::int64_t limit = decimalText(request.params, "limit", kLimitRange);
    if (!session.account) return Reply::failure("Login please.");
    const std::int64_t viewer = session.account->id;
    const std::string sql =
        "SELECT items.id, items.kind, items.user_id, items.name, items.image, items.is_gross, items.height,"
        " items.is_match, items.downloads, items.goods, users.name AS user_name, users.image AS user_image,"
        " EXISTS (SELECT 1 FROM likes WHERE likes.user_id = ? AND likes.item_id = items.id) AS is_good,"
        " items.comment_count AS comments, " +
        ageSQL("items.created", "(SELECT MAX(created) FROM items)") + " AS age" + kFollowedUpToPage +
        " ORDER BY items.created DESC, items.id DESC LIMIT ? OFFSET ?";
    kit::Array lists;
    for (const auto& row : session.store.query(sql, {viewer, page * limit, viewer, limit, (page - 1) * limit}))
        lists.push_back(feedEntry(row, session));
    const auto count =
        session.store.queryRow("SELECT COUNT(*) AS count" + std::string(kFollowed), {viewer})["count"].integerValue();
    return Reply::success(kit::Dict{{"lists", std::move(lists)}, {"count", count}});
}

}  // namespace

void addFeedRoutes(RouteTable& routes) { routes["/feed/lists"] = feedLists; }

}  // namespace service
