// Lists of users and the follows and blocks between them: "/user/search" (the users a user follows,
// their followers, the users who liked an item, the viewer's blocked users, or the users whose name
// holds "keyword" for "type" "keyword"; pages from 0, with the total as "count" and the page
// answered as "page"), "/user/follows" (follows a list of users
// at once, but none who blocks the viewer), "/user/block" (which ends the follows between the two)
// and "/user/unblock". Following and blocking need a signed-in viewer; nobody follows or blocks
// themselves.
#include <optional>
#include <string>

#include "Blocks.h"
#include "ItemAccess.h"
#include "Params.h"
#include "Replies.h"
#include "Route.h"
#include "Store.h"

namespace service {
namespace {

constexpr Range kUserID{1, 2'147'483'647};
constexpr Range kPage{0, 100'000};
constexpr Range kLimit{1, 100};
constexpr std::size_t kMostTargets = 1000;

constexpr const char* kLoggedOutText = "Please log in again.";

// The users of one list: `from` joins the listed users (as `users`) and narrows them by the one
// bound `subject`.
struct Listing {
    const char* from;
    kit::Value subject;
};

std::optional<Listing> listingFor(const std::string& type, const WireRequest& request, const Session& session) {
    if (type == "follow")
        return Listing{"follows JOIN users ON users.id = follows.follow_id WHERE follows.user_id = ?",
                       decimalText(request.params, "target_user_id", kUserID)};
    if (type == "follower")
        return Listing{"follows JOIN users ON users.id = follows.user_id WHERE follows.follow_id = ?",
                       decimalText(request.params, "target_user_id", kUserID)};
    if (type == "like") {
        const long long item = decimalText(request.params, "target_id", kUserID);
        const std::string mode = text(request.params, "mode", 4);
        if (mode != "icon" && mode != "wp" && mode != "st") throw BadParameter("mode is not a kind of item");
        if (reachableItem(session, mode, item).empty()) return std::nullopt;
        return Listing{"likes JOIN users ON users.id = likes.user_id WHERE likes.item_id = ?", item};
    }
    if (type == "keyword")
        return Listing{"users WHERE users.name LIKE ? ESCAPE '\\'",
                       likePattern(text(request.params, "keyword", kLongestKeyword))};
    if (type == "block" && session.account)
        return Listing{"blocks JOIN users ON users.id = blocks.block_id WHERE blocks.user_id = ?",
                       static_cast<long long>(session.account->id)};
    return std::nullopt;
}

Reply userSearch(const WireRequest& request, Session& session) {
    const std::string type = text(request.params, "type", 16);
    const long long page = decimalText(request.params, "page", kPage, 0);
    const long long limit = decimalText(request.params, "limit", kLimit, 20);
    if (type == "block" && !session.account) return Reply::failure(kLoggedOutText);
    const auto listing = listingFor(type, request, session);
    if (!listing) return Reply::failure(type == "like" ? "This item does not exist." : "The list type is not known.");

    const long long viewer = session.account ? session.account->id : 0;
    const std::string from = std::string(" FROM ") + listing->from;
    const long long count = session.store.queryRow("SELECT COUNT(*) AS count" + from, {listing->subject})["count"]
                                .integerValue();
    kit::Array lists;
    for (const auto& row : session.store.query(
             "SELECT users.id, users.name, users.image,"
             " EXISTS (SELECT 1 FROM follows f WHERE f.user_id = ? AND f.follow_id = users.id) AS is_follow,"
             " EXISTS (SELECT 1 FROM blocks b WHERE b.user_id = ? AND b.block_id = users.id) AS is_block" +
                 from + " ORDER BY users.id LIMIT ? OFFSET ?",
             {viewer, viewer, listing->subject, limit, page * limit})) {
        kit::Dict entry = userObject(row, session);
        entry.set("is_follow", row["is_follow"]);
        entry.set("is_block", row["is_block"]);
        lists.push_back(std::move(entry));
    }
    return Reply::success(kit::Dict{{"lists", std::move(lists)}, {"count", count}, {"page", page}});
}

bool userExists(Store& store, long long id) { return !store.queryRow("SELECT id FROM users WHERE id = ?", {id}).empty(); }

Reply userFollows(const WireRequest& request, Session& session) {
    if (!session.account) return Reply::failure(kLoggedOutText);
    const kit::Array* ids = request.params["target_user_ids"].asArray();
    if (!ids) throw BadParameter("target_user_ids is not a list");
    if (ids->size() > kMostTargets) throw BadParameter("target_user_ids is too long");
    const long long viewer = session.account->id;
    kit::Array followed;
    session.store.transaction([&] {
        for (std::size_t i = 0; i < ids->size(); ++i) {
            const long long target = decimalText(kit::Dict{{"id", (*ids)[i]}}, "id", kUserID);
            if (target == viewer || !userExists(session.store, target) || blocks(session.store, target, viewer))
                continue;
            session.store.execute(
                "INSERT OR IGNORE INTO follows (user_id, follow_id, created) VALUES (?, ?, datetime('now'))",
                {viewer, target});
            followed.push_back(target);
        }
    });
    return Reply::success(kit::Dict{{"target_user_ids", std::move(followed)}});
}

// "/user/block" and "/user/unblock": the one target, answered with its id.
Route blockRoute(bool block) {
    return [block](const WireRequest& request, Session& session) {
        if (!session.account) return Reply::failure(kLoggedOutText);
        const long long target = decimalText(request.params, "target_user_id", kUserID);
        const long long viewer = session.account->id;
        if (target == viewer) return Reply::failure("You cannot block yourself.");
        if (!userExists(session.store, target)) return Reply::failure("This user does not exist.");
        session.store.transaction([&] { setBlock(session.store, viewer, target, block); });
        return Reply::success(kit::Dict{{"target_user_id", target}});
    };
}

}  // namespace

void addUserListRoutes(RouteTable& routes) {
    routes["/user/search"] = userSearch;
    routes["/user/follows"] = {userFollows, kTextBodyBytes + listBodyBytes(kMostTargets, 20)};  // ids in decimal text
    routes["/user/block"] = blockRoute(true);
    routes["/user/unblock"] = blockRoute(false);
}

}  // namespace service
