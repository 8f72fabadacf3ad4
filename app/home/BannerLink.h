#pragma once
// The application's own links in banners and campaign pages, "tavelin://<host>/<command>?id=<n>":
// the command is the second path component ("" when there is none; the host is not read), the id
// the integer value of the query's "id" (0 when absent). An "app_dl" link also carries the promoted
// app's "store_id", "campaign_id" and "store_url" (the last percent-unescaped; "" when malformed).
//
// Which command opens what depends on where the link was followed: each home page follows only its
// own kind's commands (and "appli_list" without an id), a campaign page only the icon commands and
// "app_dl". routeFor looks the command up in that place's table.
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {
class URL;
}

enum class LinkPlace { IconPage = 0, WallpaperPage = 1, StampPage = 2, CampaignPage };

enum class LinkAction { None, Detail, UserPage, Category, Color, Tag, AppList, AppDownload };

// What a link opens: the action and the content kind it is for (0 icons, 1 wallpapers, 2 stamps).
struct LinkRoute {
    LinkAction action = LinkAction::None;
    int kind = 0;
    bool operator==(const LinkRoute&) const = default;
};

struct BannerLink {
    std::string command;
    std::int64_t id = 0;
    std::string store_id;
    std::string campaign_id;
    std::string store_url;

    static BannerLink read(const kit::URL& url);

    // The route the link takes at `place`: commands need a positive id, except that a home page
    // follows "appli_list" only without one. None for anything else.
    LinkRoute routeFor(LinkPlace place) const;
};
