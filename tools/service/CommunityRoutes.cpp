// Users among users: "/pickup/lists" (the recommended users but the viewer, each with the newest
// items of the kind the service shows with them) and "/news/count" (the signed-in user's unread news; 0 for a guest).
#include "ItemAccess.h"
#include "Replies.h"
#include "Route.h"
#include "Store.h"

namespace service {
namespace {

// At most this many recommended users per reply, taken in their position order.
constexpr int kRecommendedUsers = 10;
// Each user carries at most this many of their newest public items.
constexpr int kNewestItems = 7;

Reply pickupLists(const WireRequest&, Session& session) {
    // The viewer's id is bound both into is_follow and into the exclusion of the viewer from the
    // list; a guest binds 0 to both.
    const long long viewer = session.account ? session.account->id : 0;
    // Built once and run once per listed user: the user's id, the user's own mode and kNewestItems
    // fill its placeholders, and items of the same date come newest id first.
    const std::string newestSQL = "SELECT " + std::string(kItemColumns) +
                                  " FROM items WHERE user_id = ? AND kind = ? AND " + kPublicItem +
                                  " ORDER BY created DESC, id DESC LIMIT ?";
    kit::Array lists;
    for (const auto& user : session.store.query(
             "SELECT users.id, users.name, users.image, recommended_users.mode,"
             " EXISTS (SELECT 1 FROM follows WHERE user_id = ? AND follow_id = users.id) AS is_follow"
             " FROM recommended_users JOIN users ON users.id = recommended_users.user_id"
             " WHERE users.id != ? ORDER BY recommended_users.position LIMIT ?",
             {viewer, viewer, kRecommendedUsers})) {
        // The mode picks both the kind of items fetched and the member they go under: mode "wp"
        // gives a "wp" array of up to seven of that user's items.
        const std::string mode = user["mode"].stringValue();
        kit::Dict entry = userObject(user, session);
        entry.set("is_follow", user["is_follow"]);
        entry.set("mode", mode);
        entry.set(mode, itemObjects(session.store.query(newestSQL, {user["id"], mode, kNewestItems}), session));
        lists.push_back(std::move(entry));
    }
    return Reply::success(kit::Dict{{"lists", std::move(lists)}});
}

Reply newsCount(const WireRequest&, Session& session) {
    // A guest skips the query and is answered with 0.
    long long count = 0;
    if (session.account) {
        count = session.store.queryRow("SELECT COUNT(*) AS count FROM news WHERE user_id = ? AND is_read = 0",
                                       {session.account->id})["count"]
                    .integerValue();
    }
    return Reply::success(kit::Dict{{"count", count}});
}

}  // namespace

void addCommunityRoutes(RouteTable& routes) {
    // Neither handler reads any parameter of the request.
    routes["/pickup/lists"] = pickupLists;
    routes["/news/count"] = newsCount;
}

}  // namespace service
