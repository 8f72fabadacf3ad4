// The user pages: "/user/detail" (a user's profile, captures, totals and newest public items, as
// the signed-in viewer sees them; without `target_user_id` the signed-in user with the linked
// accounts, or nothing for a session that is gone), "/homeimage/good" and "/homeimage/nogood" (the
// viewer's like of a capture, by `target_homeimage_id`) and "/user/report" (a reason for reporting
// `target_user_id`, stored).
#include <string>

#include "Blocks.h"
#include "Captures.h"
#include "ItemAccess.h"
#include "Params.h"
#include "Replies.h"
#include "Route.h"
#include "Store.h"

namespace service {
namespace {

constexpr const char* kPageSignedOutText = "Please log in again.";
constexpr std::size_t kMostReportBytes = 4000;
// How many of each kind's newest public items the page lists.
constexpr int kPageNewestItems = 3;

// 0 stands for no signed-in viewer, so is_follow and is_block then count only rows whose user_id
// is 0.
long long pageViewer(const Session& session) { return session.account ? session.account->id : 0; }

// Counts the rows of "FROM sql" with one bound value, subject, so sql must hold exactly one ?
// placeholder.
long long pageCount(const Session& session, const std::string& sql, long long subject) {
    return session.store.queryRow("SELECT COUNT(*) AS count FROM " + sql, {subject})["count"].integerValue();
}

Reply userDetail(const WireRequest& request, Session& session) {
    // A missing target_user_id means the viewer's own page, which also lists the linked accounts.
    const bool own = request.params["target_user_id"].isNull();
    if (own && !session.account) return Reply::success(kit::Dict());  // the envelope's token_status says why
    // The own page takes its id from the account; any other page reads target_user_id within
    // kIdRange.
    const long long user = own ? session.account->id : decimalText(request.params, "target_user_id", kIdRange);
    // The LEFT JOIN keeps users without a profile. Their fields fall back to gender 0, country "0"
    // and empty text.
    const kit::Dict row = session.store.queryRow(
        "SELECT users.name, users.image, COALESCE(profiles.gender_status, 0) AS gender_status,"
        " COALESCE(profiles.country, '0') AS country, COALESCE(profiles.description, '') AS description,"
        " COALESCE(profiles.url, '') AS url FROM users LEFT JOIN profiles ON profiles.user_id = users.id"
        " WHERE users.id = ?",
        {user});
    // This also covers a signed-in account whose user row no longer exists.
    if (row.empty()) return Reply::failure("This user does not exist.");
    const long long viewer = pageViewer(session);
    const std::string image = row["image"].stringValue();
    kit::Dict result{
        {"name", row["name"]},
        {"image", image.empty() ? std::string() : session.pictureURL(image)},
        {"gender_status", row["gender_status"]},
        {"country", row["country"]},
        {"description", row["description"]},
        {"url", row["url"]},
        {"is_follow", pageCount(session, "follows WHERE follow_id = ? AND user_id = " + std::to_string(viewer), user)},
        {"is_block", pageCount(session, "blocks WHERE block_id = ? AND user_id = " + std::to_string(viewer), user)},
        {"follow_num", pageCount(session, "follows WHERE user_id = ?", user)},
        {"follower_num", pageCount(session, "follows WHERE follow_id = ?", user)},
        {"good_num", pageCount(session, "likes WHERE user_id = ?", user)},
        {"homeimages", captureObjects(session, user)},
    };
    const std::pair<const char*, const char*> kinds[] = {{"icon", "icons"}, {"wp", "wps"}, {"st", "sts"}};
    // For each kind, for example "wp", wp_count totals the user's public wallpapers and wps holds
    // the newest 3 of them.
    for (const auto& [kind, key] : kinds) {
        const std::string publicItems = std::string("items WHERE user_id = ? AND ") + kPublicItem + " AND kind = '" + kind + "'";
        result.set(std::string(kind) + "_count", pageCount(session, publicItems, user));
        result.set(key, itemObjects(session.store.query("SELECT " + std::string(kItemColumns) + " FROM " + publicItems +
                                                            " ORDER BY created DESC, id DESC LIMIT " +
                                                            std::to_string(kPageNewestItems),
                                                        {user}),
                                    session));
    }
    // Linked networks go out only on the viewer's own page, in network order.
    if (own) {
        kit::Array lists;
        for (const auto& linked :
             session.store.query("SELECT network FROM social_accounts WHERE user_id = ? ORDER BY network", {user}))
            lists.push_back(kit::Dict{{"account_type", linked["network"]}});
        result.set("account", kit::Dict{{"lists", std::move(lists)}});
    }
    return Reply::success(std::move(result));
}

// "/homeimage/good" and "/homeimage/nogood": the like count follows the viewer's likes; repeating
// either changes nothing.
Route captureLike(bool like) {
    return [like](const WireRequest& request, Session& session) {
        if (!session.account) return Reply::failure(kPageSignedOutText);
        const long long capture = decimalText(request.params, "target_homeimage_id", kIdRange);
        const kit::Dict row = session.store.queryRow("SELECT user_id FROM home_images WHERE id = ?", {capture});
        if (row.empty()) return Reply::failure("This capture does not exist.");
        const long long viewer = session.account->id;
        // Only liking is refused when the capture's owner blocks the viewer; an existing like can
        // still be removed.
        if (like && blocks(session.store, row["user_id"].integerValue(), viewer)) return Reply::failure(kBlockedText);
        // Reading and writing happen in one transaction. The early return leaves only the lambda,
        // so a repeated request still answers success with the capture id.
        session.store.transaction([&] {
            const bool liked = !session.store
                                    .queryRow("SELECT 1 AS found FROM home_image_likes WHERE user_id = ?"
                                              " AND home_image_id = ?",
                                              {viewer, capture})
                                    .empty();
            if (liked == like) return;
            session.store.execute(like ? "INSERT INTO home_image_likes (user_id, home_image_id) VALUES (?, ?)"
                                       : "DELETE FROM home_image_likes WHERE user_id = ? AND home_image_id = ?",
                                  {viewer, capture});
        });
        return Reply::success(kit::Dict{{"target_homeimage_id", capture}});
    };
}

// A report needs a signed-in reporter and a non-empty comment, read with a 4000-byte limit. The
// target is checked after the reason.
Reply userReport(const WireRequest& request, Session& session) {
    if (!session.account) return Reply::failure(kPageSignedOutText);
    const long long target = decimalText(request.params, "target_user_id", kIdRange);
    const std::string reason = text(request.params, "comment", kMostReportBytes);
    if (reason.empty()) return Reply::failure("Please enter the report.");
    if (session.store.queryRow("SELECT id FROM users WHERE id = ?", {target}).empty())
        return Reply::failure("This user does not exist.");
    // Each call adds a new row, so repeated reports of one user pile up. created is stored as Unix
    // seconds.
    session.store.execute(
        "INSERT INTO user_reports (user_id, target_user_id, text, created) VALUES (?, ?, ?, unixepoch('now'))",
        {session.account->id, target, reason});
    return Reply::success(kit::Dict{{"target_user_id", target}});
}

}  // namespace

void addUserPageRoutes(RouteTable& routes) {
    routes["/user/detail"] = userDetail;
    routes["/homeimage/good"] = captureLike(true);
    routes["/homeimage/nogood"] = captureLike(false);
    routes["/user/report"] = userReport;
}

}  // namespace service
