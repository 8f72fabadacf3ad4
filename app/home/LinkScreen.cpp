/*
 * Turns a link's route and id into the screen to push, and turns a banner address into such a
 * screen, an in-place campaign page or a browser hand-off. makeLinkScreen picks the screen class
 * from the route's action and kind: kind 1 gives the wallpaper screens, 2 the stamp screens, and
 * any other value the icon screens. followBannerLink parses the address and asks campaignLoad how
 * to treat it. For the application's own links it reads a BannerLink and sends that link's route
 * through makeLinkScreen.
 */
#include "home/LinkScreen.h"

#include "community/UserPageOpening.h"
#include "core/WebAddress.h"
#include "detail/AboutIconVIewController.h"
#include "detail/AboutStampViewController.h"
#include "detail/AboutWallPaperViewController.h"
#include "foundation/URL.h"
#include "home/CampaignLoad.h"
#include "home/SpecialViewController.h"
#include "shortcut/RecommendedAppsList.h"
#include "lists/CategoryIconListViewController.h"
#include "lists/CategorySTListViewController.h"
#include "lists/CategoryWPListViewController.h"
#include "lists/IconListViewController.h"
#include "lists/StampListViewController.h"
#include "lists/WallpaperListViewController.h"

namespace {

template <class Detail>
std::shared_ptr<kit::ViewController> detail(std::int64_t id, void (Detail::*setID)(std::int64_t)) {
    // Sets the id through the given member setter and turns paging off for every linked detail
    // screen.
    auto screen = Detail::create();
    ((*screen).*setID)(id);
    screen->setIsShowPagingButton(false);
    return screen;
}

template <class List>
std::shared_ptr<kit::ViewController> categoryList(int menuCheck, std::int64_t id, std::string keywordType) {
    auto screen = List::create();
    screen->setCategory_menu_check(menuCheck);
    screen->setSearch_ID(id);
    screen->setKeyword_type(std::move(keywordType));
    return screen;
}

template <class List>
std::shared_ptr<kit::ViewController> tagList(std::int64_t id, bool tagMode) {
    auto screen = List::create();
    screen->setKeyword_type("tag_id");
    screen->setKeyword(std::to_string(id));
    if (tagMode) screen->setMode("tag");
    return screen;
}

std::shared_ptr<kit::ViewController> userPage(std::int64_t id, LinkPlace place) {
    // From a campaign page the signed-in user's own page is never opened, even for their own id.
    return userPageFor(id, place != LinkPlace::CampaignPage ? OwnPage::ForSignedInUser : OwnPage::Never);
}

std::shared_ptr<kit::ViewController> categoryOf(int kind, int menuCheck, std::int64_t id, std::string keywordType) {
    // Kind 1 selects the wallpaper list, 2 the stamp list, and any other value the icon list.
    if (kind == 1) return categoryList<CategoryWPListViewController>(menuCheck, id, std::move(keywordType));
    if (kind == 2) return categoryList<CategorySTListViewController>(menuCheck, id, std::move(keywordType));
    return categoryList<CategoryIconListViewController>(menuCheck, id, std::move(keywordType));
}

}  // namespace

std::shared_ptr<kit::ViewController> makeLinkScreen(LinkRoute route, std::int64_t id, LinkPlace place) {
    // The category key is indexed directly by route.kind; kind 1, for example, gives
    // "wp_category_id".
    static const char* const kCategoryKeys[] = {"category_id", "wp_category_id", "st_category_id"};
    const bool tagMode = place != LinkPlace::CampaignPage;
    switch (route.action) {
        case LinkAction::Detail:
            if (route.kind == 1) return detail(id, &AboutWallPaperViewController::setWallpaperID);
            if (route.kind == 2) return detail(id, &AboutStampViewController::setStampID);
            return detail(id, &AboutIconVIewController::setIconID);
        case LinkAction::UserPage: return userPage(id, place);
        case LinkAction::Category: return categoryOf(route.kind, 0, id, kCategoryKeys[route.kind]);
        case LinkAction::Color: return categoryOf(route.kind, 2, id, "color_id");
        case LinkAction::Tag:
            if (route.kind == 1) return tagList<WallpaperListViewController>(id, tagMode);
            if (route.kind == 2) return tagList<StampListViewController>(id, tagMode);
            return tagList<IconListViewController>(id, tagMode);
        case LinkAction::AppList: return makeRecommendedAppsList();
        // These routes fall through to the null return.
        case LinkAction::None:
        case LinkAction::AppDownload: break;
    }
    return nullptr;
}

std::shared_ptr<kit::ViewController> followBannerLink(const std::string& address, LinkPlace place, int pageID) {
    const auto url = kit::URL::parse(address);
    // An address that does not parse opens nothing.
    if (!url) return nullptr;
    switch (campaignLoad(*url)) {
        case CampaignLoad::AppLink: {
            const BannerLink link = BannerLink::read(*url);
            // The route is read for this place, and the link's id is passed along with it.
            return makeLinkScreen(link.routeFor(place), link.id, place);
        }
        case CampaignLoad::InPlace: {
            auto special = SpecialViewController::create();
            special->setPageID(pageID);
            special->setUrl(address);
            return special;
        }
        // The browser opens the address, and no screen is returned.
        case CampaignLoad::Browser: openWebAddress(*url); break;
        case CampaignLoad::Refused: break;
    }
    return nullptr;
}
