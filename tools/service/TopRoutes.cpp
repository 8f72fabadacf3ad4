// The three home pages: "/top/contents" (icons), "/wp_top/contents" (wallpapers) and
// "/st_top/contents" (stamps), each with its ticker, banners, new items, ranking and attention
// menus; the icons page also has promoted apps, home-screen captures, popular users and the newest
// app version. "contents_limit" caps every list (10 when missing).
#include <algorithm>

#include "ItemAccess.h"
#include "Params.h"
#include "Replies.h"
#include "Route.h"
#include "Store.h"

namespace service {
namespace {

constexpr int kDefaultTopLimit = 10;
// contents_limit is accepted only within 1 to this value.
constexpr int kLargestLimit = 100;

struct Page {
    const char* path;
    const char* kind;      // of the items table
    const char* itemsKey;  // under which an attention entry lists its items
};

// Each kind also names its notice, so the wallpaper page reads "information_wp" and the stamp page
// "information_st".
constexpr Page kTopPages[] = {
    {"/top/contents", "icon", "icons"},
    {"/wp_top/contents", "wp", "wps"},
    {"/st_top/contents", "st", "sts"},
};

// Reads contents_limit as decimal text within 1 to kLargestLimit, and takes 10 when the parameter
// is absent.
int contentsLimit(const kit::Dict& params) {
    return static_cast<int>(decimalText(params, "contents_limit", {1, kLargestLimit}, kDefaultTopLimit));
}

// Returns public items of the page's kind, sorted by the given order and capped at limit. The
// order is spliced into the SQL text, so only the fixed orders written in topContents reach it.
kit::Array items(Session& session, const Page& page, std::string_view order, int limit) {
    const std::string sql = "SELECT " + std::string(kItemColumns) +
                            " FROM items WHERE kind = ? AND " + kPublicItem + " ORDER BY " + std::string(order) +
                            " LIMIT ?";
    return itemObjects(session.store.query(sql, {page.kind, limit}), session);
}

// Returns the banners of the page's kind by position, with id breaking ties. Each image name is
// turned into an address by session.pictureURL.
kit::Array specials(Session& session, const Page& page) {
    kit::Array banners;
    for (const auto& row : session.store.query(
             "SELECT id, position, image, url, target_id FROM specials WHERE kind = ? ORDER BY position, id",
             {page.kind})) {
        banners.push_back(kit::Dict{{"id", row["id"]},
                                    {"position", row["position"]},
                                    {"image", session.pictureURL(row["image"].stringValue())},
                                    {"url", row["url"]},
                                    {"target_id", row["target_id"]}});
    }
    return banners;
}

// Builds one entry per attention menu of the page's kind. Each entry holds the menu's id and
// title, a condition naming the menu, and up to limit of its public items under the page's
// itemsKey (for example "wps"). The items query runs once per menu.
kit::Array attentions(Session& session, const Page& page, int limit) {
    const std::string itemsSQL = "SELECT " + std::string(kItemColumns) +
                                 " FROM attention_items JOIN items ON items.id = attention_items.item_id"
                                 " WHERE attention_items.attention_id = ? AND " + kPublicItem +
                                 " ORDER BY attention_items.position, items.id LIMIT ?";
    kit::Array entries;
    for (const auto& row :
         session.store.query("SELECT id, title FROM attentions WHERE kind = ? ORDER BY position, id", {page.kind})) {
        entries.push_back(kit::Dict{
            {"attention", kit::Dict{{"id", row["id"]}, {"title", row["title"]}}},
            {"condition", kit::Dict{{"attention_id", row["id"]}, {"order", "position"}}},
            {page.itemsKey, itemObjects(session.store.query(itemsSQL, {row["id"], limit}), session)},
        });
    }
    return entries;
}

// Promoted apps ignore both the page and contents_limit. store_id goes out as target_id and
// campaign_id as asp_campaign_id.
kit::Array promotedApps(Session& session) {
    kit::Array apps;
    for (const auto& row : session.store.query(
             "SELECT store_id, name, image, click_url, campaign_id, is_download FROM apps ORDER BY position, id")) {
        apps.emplace_back(kit::Dict{{"target_id", row["store_id"]},
                                 {"image", session.pictureURL(row["image"].stringValue())},
                                 {"target_name", row["name"]},
                                 {"is_download", row["is_download"]},
                                 {"click_url", row["click_url"]},
                                 {"asp_campaign_id", row["campaign_id"]}});
    }
    return apps;
}

// Puts the most-liked captures first; ties go by id.
kit::Array homeImages(Session& session, int limit) {
    kit::Array captures;
    for (const auto& row : session.store.query(
             "SELECT id, user_id, image FROM home_images ORDER BY likes DESC, id LIMIT ?", {limit})) {
        captures.push_back(kit::Dict{{"id", row["id"]},
                                     {"user_id", row["user_id"]},
                                     {"image", session.pictureURL(row["image"].stringValue())}});
    }
    return captures;
}

// The LEFT JOIN keeps users who have no followers. Their COUNT of follows.user_id is 0, so they
// still fill the list after the followed users; ties go by id.
kit::Array popularUsers(Session& session, int limit) {
    kit::Array users;
    for (const auto& row : session.store.query(
             "SELECT users.id, users.name, users.image FROM users LEFT JOIN follows ON follows.follow_id = users.id"
             " GROUP BY users.id ORDER BY COUNT(follows.user_id) DESC, users.id LIMIT ?",
             {limit})) {
        users.push_back(userObject(row, session));
    }
    return users;
}

// One limit caps the new, ranking and attention items as well as the captures and users.
Reply topContents(const Page& page, const WireRequest& request, Session& session) {
    const int limit = contentsLimit(request.params);
    // Only the icons page carries the promoted apps, captures, popular users and app version.
    const bool icons = std::string_view(page.kind) == "icon";
    kit::Dict result;
    result.set("information", notice(session.store, std::string("information_") + page.kind));
    result.set("special", specials(session, page));
    // The new and ranking lists differ only in order: newest first by created, or most downloaded
    // first. Ids break ties in both.
    result.set("new", items(session, page, "created DESC, id DESC", limit));
    result.set("ranking", items(session, page, "downloads DESC, id", limit));
    result.set("attention", attentions(session, page, limit));
    if (icons) {
        result.set("cpi", promotedApps(session));
        result.set("home_image", homeImages(session, limit));
        result.set("user", popularUsers(session, limit));
        result.set("new_app_version", notice(session.store, "new_app_version"));
    }
    // close_mode is read as an integer from its notice and passed to Reply::success apart from the
    // result.
    const int closeMode = kit::Value(notice(session.store, "close_mode")).intValue();
    return Reply::success(std::move(result), {{"close_mode", closeMode}});
}

}  // namespace

void addTopRoutes(RouteTable& routes) {
    for (const Page& page : kTopPages) {
        // The lambda keeps a reference to its entry in kTopPages, a constexpr array at namespace
        // scope that outlives every route.
        routes[page.path] = [&page](const WireRequest& request, Session& session) {
            return topContents(page, request, session);
        };
    }
}

}  // namespace service
