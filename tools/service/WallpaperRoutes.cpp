// A wallpaper's detail page and what a user does there: the detail routes of DetailRoutes.h with
// the wallpaper's own members (the full picture as "image", the small one as "thumbnail",
// "wp_category_id", "is_match", "img_height"), and "/wp/download", which counts a saved
// wallpaper. A report may go without a reason.
#include "DetailRoutes.h"

namespace service {
namespace {

void addWallpaperMembers(kit::Dict& result, const kit::Dict& item, const Session& session) {
    const std::string full = item["full_image"].stringValue();
    const std::string small = item["image"].stringValue();
    result.set("image", session.pictureURL(full.empty() ? small : full));
    result.set("thumbnail", session.pictureURL(small));
    result.set("is_match", item["is_match"]);
    result.set("img_height", item["height"]);
}

// The application knows a missing wallpaper by the icon's text.
constexpr DetailKind kWallpaper{"wp",    "target_wp_id", "Icon not found.", "icon", "related_icons", "icons",
                                "wp_category_id", false,  addWallpaperMembers};

}  // namespace

void addWallpaperRoutes(RouteTable& routes) {
    addDetailRoutes(routes, kWallpaper, "/wp");
    addDownloadRoute(routes, kWallpaper, "/wp");
}

}  // namespace service
