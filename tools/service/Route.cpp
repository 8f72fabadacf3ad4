/*
 * Implements the session helpers, the reply constructors, the body-cap lookup and the full route
 * table, which apiRoutes builds by calling each group's adder on one map in turn.
 */
#include "Route.h"

#include "Pictures.h"

namespace service {

std::string Session::pictureURL(std::string_view name) const {
    return baseURL + std::string(kPicturePath) + std::string(name);
}

bool Session::stillSignedIn() {
    // The account is overwritten, not only checked, so code after this sees the account as it now
    // is, or none.
    account = accountForToken(store, token, now);
    return account.has_value();
}

Reply Reply::success(kit::Value result, kit::Dict extra) {
    return Reply{1, {}, std::move(result), std::move(extra)};
}

// A failure has status 0, its one line as the message and an empty dictionary as its result.
Reply Reply::failure(std::string line) { return Reply{0, {std::move(line)}, kit::Dict(), {}}; }

std::size_t bodyCap(const RouteTable& routes, std::string_view path) {
    const auto found = routes.find(path);
    // A path without a route still gets the text cap, so its body is bounded like any route's.
    return found == routes.end() ? kTextBodyBytes : found->second.bodyCap;
}

RouteTable apiRoutes() {
    RouteTable routes;
    addAccountRoutes(routes);
    addTopRoutes(routes);
    addCommunityRoutes(routes);
    addAppRoutes(routes);
    addListRoutes(routes);
    addIconRoutes(routes);
    addPostingRoutes(routes);
    addStampRoutes(routes);
    addShortcutRoutes(routes);
    addCommentRoutes(routes);
    addWallpaperRoutes(routes);
    addSettingsRoutes(routes);
    addUserListRoutes(routes);
    addSignUpRoutes(routes);
    addFeedRoutes(routes);
    addNewsRoutes(routes);
    addAppSearchRoutes(routes);
    addProfileRoutes(routes);
    addUserPageRoutes(routes);
    return routes;
}

}  // namespace service
