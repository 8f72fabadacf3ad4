/*
 * Turns whichever screen a link opened into one short line, so that tests can compare whole tables
 * of outcomes as strings. It tries a dynamic cast to each known screen type in a fixed order, and
 * the first cast that succeeds decides the text. Detail screens give kind, id and whether paging
 * buttons show. Category lists give menu check, search id and keyword type. Plain lists give
 * keyword type, keyword and mode.
 */
#include "LinkScreenDescription.h"

#include "community/MyPageTopViewController.h"
#include "community/UserPageTopViewController.h"
#include "detail/AboutIconVIewController.h"
#include "detail/AboutStampViewController.h"
#include "detail/AboutWallPaperViewController.h"
#include "shortcut/LinkIconADtopViewController.h"
#include "shortcut/LinkIconADtop_NonJapanViewController.h"
#include "home/SpecialViewController.h"
#include "lists/CategoryIconListViewController.h"
#include "lists/CategorySTListViewController.h"
#include "lists/CategoryWPListViewController.h"
#include "lists/IconListViewController.h"
#include "lists/StampListViewController.h"
#include "lists/WallpaperListViewController.h"

namespace hometest {
namespace {

template <class T>
std::shared_ptr<T> as(const std::shared_ptr<kit::ViewController>& screen) {
    // An empty pointer results when the screen is not of type T, which lets each branch below fall
    // through to the next.
    return std::dynamic_pointer_cast<T>(screen);
}

std::string detail(const char* kind, int id, bool paging) {
    // For example, an icon screen with id 101 and no paging button gives "icon 101 single".
    return std::string(kind) + " " + std::to_string(id) + (paging ? " paging" : " single");
}

std::string category(const char* kind, const CategoryListQuery& list) {
    // For example, a wallpaper category with menu check 0, search id 4 and keyword type
    // "wp_category_id" gives "wp category 0/4 wp_category_id".
    return std::string(kind) + " category " + std::to_string(list.category_menu_check()) + "/" +
           std::to_string(list.search_ID()) + " " + list.keyword_type();
}

std::string list(const char* kind, const ContentSearchQuery& query) {
    // A query field with no value prints as "-", so the string always has four words.
    return std::string(kind) + " list " + query.keyword_type().value_or("-") + " " + query.keyword().value_or("-") +
           " " + query.mode().value_or("-");
}

}  // namespace

std::string describeLinkScreen(const std::shared_ptr<kit::ViewController>& screen) {
    // A null screen is reported as "none" before any cast is tried.
    if (!screen) return "none";
    if (auto s = as<AboutIconVIewController>(screen)) return detail("icon", s->iconID(), s->isShowPagingButton());
    if (auto s = as<AboutWallPaperViewController>(screen)) return detail("wp", s->wallpaperID(), s->isShowPagingButton());
    if (auto s = as<AboutStampViewController>(screen)) return detail("st", s->stampID(), s->isShowPagingButton());
    if (auto s = as<UserPageTopViewController>(screen)) return "user " + std::to_string(s->userID());
    // Your own page carries no id in its description.
    if (as<MyPageTopViewController>(screen)) return "own page";
    if (auto s = as<CategoryIconListViewController>(screen)) return category("icon", *s);
    if (auto s = as<CategoryWPListViewController>(screen)) return category("wp", *s);
    if (auto s = as<CategorySTListViewController>(screen)) return category("st", *s);
    if (auto s = as<IconListViewController>(screen)) return list("icon", *s);
    if (auto s = as<WallpaperListViewController>(screen)) return list("wp", *s);
    if (auto s = as<StampListViewController>(screen)) return list("st", *s);
    if (as<LinkIconADtopViewController>(screen)) return "apps ja";
    if (as<LinkIconADtop_NonJapanViewController>(screen)) return "apps";
    if (auto s = as<SpecialViewController>(screen)) return "campaign " + s->url() + " #" + std::to_string(s->PageID());
    // A screen of none of these types gives "other" rather than an empty string.
    return "other";
}

}  // namespace hometest
