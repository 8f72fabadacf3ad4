// "/icon/download": the shortcut page of an icon. The request names the icon ("target_icon_id"),
// the shortcut's name ("title"), its gloss ("is_gross", "0" or "1"), the link the shortcut opens
// ("urlscheme") and, for an app, its store id ("store_id", may be empty). The reply's "url" is
// the page on the service from which the browser adds the shortcut; it carries the icon id and
// the link. The shortcut is kept and counts as a download of the icon.
#include <cstdint>

#include "ItemAccess.h"
#include "Params.h"
#include "Route.h"
#include "Store.h"
#include "foundation/Date.h"
#include "foundation/URL.h"

namespace service {
namespace {

constexpr std::size_t kLongestTitle = 200;
constexpr std::size_t kLongestLink = 2048;
constexpr std::size_t kLongestShortcutStoreID = 64;

Reply download(const WireRequest& request, Session& session) {
    const std::int64_t id = decimalText(request.params, "target_icon_id", kIdRange);
    const std::string title = text(request.params, "title", kLongestTitle);
    const bool gross = flagText(request.params, "is_gross");
    const std::string urlscheme = text(request.params, "urlscheme", kLongestLink);
    const std::optional<std::string> storeID =
        request.params.contains("store_id") ? std::optional(text(request.params, "store_id", kLongestShortcutStoreID))
                                            : std::nullopt;
    if (title.empty()) return Reply::failure("Please enter a name of an icon.");
    if (urlscheme.empty()) return Reply::failure("Please choose where the shortcut leads.");
    if (reachableItem(session, "icon", id).empty()) return Reply::failure("Icon not found.");
    session.store.transaction([&] {
        session.store.execute(
            "INSERT INTO shortcuts (item_id, user_id, title, is_gross, store_id, urlscheme, created)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)",
            {id, session.account ? kit::Value(session.account->id) : kit::Value(), title, gross ? 1 : 0,
             storeID ? kit::Value(*storeID) : kit::Value(), urlscheme, kit::Date::now().timeIntervalSince1970()});
        session.store.execute("UPDATE items SET downloads = downloads + 1 WHERE id = ?", {id});
    });
    const std::string page =
        session.baseURL + "/shortcut/page?icon_id=" + std::to_string(id) + "&urlscheme=" + kit::percentEscape(urlscheme);
    return Reply::success(kit::Dict{{"url", page}});
}

}  // namespace

void addShortcutRoutes(RouteTable& routes) { routes["/icon/download"] = download; }

}  // namespace service
