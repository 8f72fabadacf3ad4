/*
 * Reads a banner address into a BannerLink and maps its command to a route through one fixed table
 * per place. read takes the command from the path, the id from the query, and the three store
 * fields only for "app_dl". routeFor first applies the id guard, then switches on the place and
 * scans that place's table. The three home tables differ only in the kind they carry (0, 1 or 2)
 * and in how the commands are spelled. The campaign table holds all three detail commands, the
 * icon spellings of the others, and "app_dl".
 */
#include "home/BannerLink.h"

#include <array>

#include "core/ReplyFields.h"
#include "core/UVUtility.h"
#include "foundation/URL.h"

namespace {

// One command spelling and the route it opens. Tables are scanned in order and the first match
// wins.
struct Command {
    const char* name;
    LinkRoute route;
};

// Every icon-page route carries kind 0. "user_detail" is spelled the same in every table and takes
// that table's kind.
constexpr std::array<Command, 5> kIconCommands{{
    {"icon_detail", {LinkAction::Detail, 0}},
    {"user_detail", {LinkAction::UserPage, 0}},
    {"category", {LinkAction::Category, 0}},
    {"color", {LinkAction::Color, 0}},
    {"tag", {LinkAction::Tag, 0}},
}};

constexpr std::array<Command, 5> kWallpaperCommands{{
    {"wp_detail", {LinkAction::Detail, 1}},
    {"user_detail", {LinkAction::UserPage, 1}},
    {"wp_category", {LinkAction::Category, 1}},
    {"wp_color", {LinkAction::Color, 1}},
    {"wp_tag", {LinkAction::Tag, 1}},
}};

constexpr std::array<Command, 5> kStampCommands{{
    {"st_detail", {LinkAction::Detail, 2}},
    {"user_detail", {LinkAction::UserPage, 2}},
    {"st_category", {LinkAction::Category, 2}},
    {"st_color", {LinkAction::Color, 2}},
    {"st_tag", {LinkAction::Tag, 2}},
}};

// On a campaign page "wp_detail" opens kind 1 and "st_detail" kind 2. "user_detail", "category",
// "color" and "tag" stay kind 0, and "app_dl" routes to AppDownload.
constexpr std::array<Command, 8> kCampaignCommands{{
    {"icon_detail", {LinkAction::Detail, 0}},
    {"wp_detail", {LinkAction::Detail, 1}},
    {"st_detail", {LinkAction::Detail, 2}},
    {"user_detail", {LinkAction::UserPage, 0}},
    {"category", {LinkAction::Category, 0}},
    {"color", {LinkAction::Color, 0}},
    {"tag", {LinkAction::Tag, 0}},
    {"app_dl", {LinkAction::AppDownload, 0}},
}};

// Compares the string_view with each entry's C string. An unknown command, such as "wp_tag" on the
// icon page, yields the default route {None, 0}.
template <std::size_t N>
LinkRoute lookUp(const std::array<Command, N>& table, std::string_view command) {
    for (const Command& entry : table)
        if (command == entry.name) return entry.route;
    return {};
}

std::string textOf(const kit::Dict& query, const char* key) {
    // A missing key or a value that is not a string gives a null pointer, which becomes "".
    const std::string* text = query[key].asString();
    return text ? *text : std::string();
}

}  // namespace

BannerLink BannerLink::read(const kit::URL& url) {
    BannerLink link;
    const auto components = url.pathComponents();
    // The command is the component at index 1. With fewer than two components it stays empty, and
    // routeFor then returns None.
    if (components.size() >= 2) link.command = components[1];
    const kit::Dict query = UVUtility::URLQueryForDictionary(url.query());
    link.id = ReplyFields::id(query["id"]);
    if (link.command == "app_dl") {
        link.store_id = textOf(query, "store_id");
        link.campaign_id = textOf(query, "campaign_id");
        // A store_url that fails to unescape becomes "".
        link.store_url = kit::percentUnescape(textOf(query, "store_url")).value_or("");
    }
    return link;
}

LinkRoute BannerLink::routeFor(LinkPlace place) const {
    // Only "appli_list" gets past a missing id, and not on a campaign page. With an id,
    // "appli_list" skips this branch: for id 3 on the icon page it falls to kIconCommands, finds
    // no entry, and returns None.
    if (id < 1 || command.empty()) {
        const bool appList = place != LinkPlace::CampaignPage && command == "appli_list";
        return appList ? LinkRoute{LinkAction::AppList, 0} : LinkRoute{};
    }
    switch (place) {
        case LinkPlace::IconPage: return lookUp(kIconCommands, command);
        case LinkPlace::WallpaperPage: return lookUp(kWallpaperCommands, command);
        case LinkPlace::StampPage: return lookUp(kStampCommands, command);
        case LinkPlace::CampaignPage: return lookUp(kCampaignCommands, command);
    }
    // Reached only for a LinkPlace value outside the four enumerators.
    return {};
}
