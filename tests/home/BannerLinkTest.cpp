/*
 * Tests how a tavelin link on a banner is read into a command, an id and the download fields, and
 * which screen action it routes to from each page. read parses the text as a URL first and fails
 * the test on text that does not parse, returning a default BannerLink so the remaining checks
 * still run. routeFor then picks an action and a page kind from the command and the place the link
 * was followed from.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/URL.h"
#include "home/BannerLink.h"

namespace {

constexpr LinkPlace kIcons = LinkPlace::IconPage;
constexpr LinkPlace kWallpapers = LinkPlace::WallpaperPage;
constexpr LinkPlace kStamps = LinkPlace::StampPage;
constexpr LinkPlace kCampaign = LinkPlace::CampaignPage;

BannerLink read(const std::string& text) {
    const auto url = kit::URL::parse(text);
    EXPECT_TRUE(url) << text;
    return url ? BannerLink::read(*url) : BannerLink{};
}

// The command is the first path component after the host, so category/extra gives category and a
// link with only a host gives an empty command. A refused id reads as 0, the same as no id.
// 9223372036854775808 is one past the largest signed 64-bit value, so the id must fit that range
// as well as be a whole number.
TEST(BannerLink, ReadsTheCommandFromThePathAndTheIdFromTheQuery) {
    struct Case {
        const char* link;
        const char* command;
        int id;
    } const cases[] = {
        {"tavelin://app/icon_detail?id=12", "icon_detail", 12},
        {"tavelin://anything/wp_tag?x=1&id=7", "wp_tag", 7},
        {"tavelin:///user_detail?id=3", "user_detail", 3},
        {"tavelin://icon_detail?id=12", "", 12},           // the host is not the command
        {"tavelin://app/color", "color", 0},               // no id
        {"tavelin://app/color?id=abc", "color", 0},        // not a number
        {"tavelin://app/color?id=-4", "color", 0},         // ids past 64 bits, negative or not whole are refused
        {"tavelin://app/color?id=9223372036854775808", "color", 0},
        {"tavelin://app/color?id=18446744073709551617", "color", 0},
        {"tavelin://app/color?id=1.5", "color", 0},
        {"tavelin://app/color?id=12abc", "color", 0},
        {"tavelin://app/category/extra?id=2", "category", 2},
    };
    for (const Case& c : cases) {
        // All cases share one test, so each failure is tagged with its link.
        SCOPED_TRACE(c.link);
        const BannerLink link = read(c.link);
        EXPECT_EQ(link.command, c.command);
        EXPECT_EQ(link.id, c.id);
    }
}

// Icon, wallpaper and stamp pages give the kinds 0, 1 and 2 for their own commands and for
// user_detail, while appli_list gives kind 0 everywhere it routes. On the campaign page the kind
// follows the command's family instead. A command meant for another page gives the default route,
// which goes nowhere. The campaign page takes every family's detail command, the plain commands
// and app_dl, but not the prefixed lists or appli_list.
TEST(BannerLink, RoutesByThePlaceItIsFollowedFrom) {
    using A = LinkAction;
    struct Case {
        const char* link;
        LinkPlace place;
        LinkRoute route;
    } const cases[] = {
        {"tavelin://a/icon_detail?id=1", kIcons, {A::Detail, 0}},
        {"tavelin://a/user_detail?id=1", kIcons, {A::UserPage, 0}},
        {"tavelin://a/category?id=1", kIcons, {A::Category, 0}},
        {"tavelin://a/color?id=1", kIcons, {A::Color, 0}},
        {"tavelin://a/tag?id=1", kIcons, {A::Tag, 0}},
        {"tavelin://a/st_category?id=7", kIcons, {}},  // another page's command
        {"tavelin://a/app_dl?id=1", kIcons, {}},
        {"tavelin://a/wp_detail?id=1", kWallpapers, {A::Detail, 1}},
        {"tavelin://a/user_detail?id=1", kWallpapers, {A::UserPage, 1}},
        {"tavelin://a/wp_category?id=1", kWallpapers, {A::Category, 1}},
        {"tavelin://a/wp_color?id=1", kWallpapers, {A::Color, 1}},
        {"tavelin://a/wp_tag?id=1", kWallpapers, {A::Tag, 1}},
        {"tavelin://a/icon_detail?id=1", kWallpapers, {}},
        {"tavelin://a/st_detail?id=1", kStamps, {A::Detail, 2}},
        {"tavelin://a/st_category?id=7", kStamps, {A::Category, 2}},
        {"tavelin://a/st_color?id=1", kStamps, {A::Color, 2}},
        {"tavelin://a/st_tag?id=1", kStamps, {A::Tag, 2}},
        {"tavelin://a/icon_detail?id=0", kIcons, {}},  // no positive id
        {"tavelin://a/icon_detail", kIcons, {}},
        {"tavelin://a?id=5", kIcons, {}},              // no command
        {"tavelin://a/appli_list", kIcons, {A::AppList, 0}},
        {"tavelin://a/appli_list", kStamps, {A::AppList, 0}},
        {"tavelin://a/appli_list?id=5", kIcons, {}},
        {"tavelin://a/unknown?id=5", kIcons, {}},
        {"tavelin://a/icon_detail?id=1", kCampaign, {A::Detail, 0}},
        {"tavelin://a/wp_detail?id=1", kCampaign, {A::Detail, 1}},
        {"tavelin://a/st_detail?id=1", kCampaign, {A::Detail, 2}},
        {"tavelin://a/user_detail?id=1", kCampaign, {A::UserPage, 0}},
        {"tavelin://a/category?id=1", kCampaign, {A::Category, 0}},
        {"tavelin://a/color?id=3", kCampaign, {A::Color, 0}},
        {"tavelin://a/tag?id=1", kCampaign, {A::Tag, 0}},
        {"tavelin://a/app_dl?id=1", kCampaign, {A::AppDownload, 0}},
        {"tavelin://a/app_dl", kCampaign, {}},
        {"tavelin://a/wp_category?id=1", kCampaign, {}},
        {"tavelin://a/st_tag?id=1", kCampaign, {}},
        {"tavelin://a/appli_list", kCampaign, {}},
    };
    for (const Case& c : cases) {
        // The place is printed as its number, so a failure names both the link and the page.
        SCOPED_TRACE(std::string(c.link) + " at " + std::to_string(static_cast<int>(c.place)));
        const LinkRoute route = read(c.link).routeFor(c.place);
        EXPECT_EQ(static_cast<int>(route.action), static_cast<int>(c.route.action));
        EXPECT_EQ(route.kind, c.route.kind);
    }
}

// store_url is percent-decoded once, so %3A, %2F, %3F and %3D come back as :, /, ? and =. Store
// fields missing from the query read as empty strings.
TEST(BannerLink, AnAppDownloadCarriesTheStoreFieldsWithTheAddressUnescaped) {
    const BannerLink link =
        read("tavelin://a/app_dl?id=1&store_id=555&campaign_id=c1&store_url=https%3A%2F%2Fstore.example%2Fapp%3Fx%3D1");
    EXPECT_EQ(link.store_id, "555");
    EXPECT_EQ(link.campaign_id, "c1");
    EXPECT_EQ(link.store_url, "https://store.example/app?x=1");

    const BannerLink bare = read("tavelin://a/app_dl?id=1");
    EXPECT_EQ(bare.store_id, "");
    EXPECT_EQ(bare.campaign_id, "");
    EXPECT_EQ(bare.store_url, "");

    EXPECT_EQ(read("tavelin://a/app_dl?id=1&store_url=%E3%81").store_url, "");  // not UTF-8
    EXPECT_EQ(read("tavelin://a/tag?id=1&store_id=555").store_id, "");         // only for downloads
}

}  // namespace
