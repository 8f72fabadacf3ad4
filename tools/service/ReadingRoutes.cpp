#include "ReadingRoutes.h"

#include <algorithm>

namespace service {
namespace {

using namespace std::string_view_literals;

constexpr bool kSmall = true;   // a look-up by key, a count or a page of one user's or one item's
constexpr bool kGrows = false;  // lists, searches or pages across the store: made on a worker

// Left out because they write: a detail page counts its view, downloads count their use, and
// signing in, liking, posting, following, blocking and reading news change what they name.
// A small read is tried on its connection's thread within Options::stepsOnConnectionThread.
constexpr ReadingRoute kReadingRoutes[] = {
    {"/login/check"sv, kSmall},          // the request's session alone
    {"/user/show_status"sv, kSmall},     // the request's session alone
    {"/account/check"sv, kSmall},        // one user by mail address or by social network id
    {"/login/send_password"sv, kSmall},  // one user by mail address
    {"/message/detail"sv, kSmall},       // one news by id
    {"/news/count"sv, kSmall},           // the user's unread news, counted through their index
    {"/news/lists"sv, kSmall},           // a page of the user's news
    {"/comment/lists"sv, kSmall},        // a page of one item's comments
    {"/top/contents"sv, kSmall},         // the first pages of the newest and ranked items, by index
    {"/wp_top/contents"sv, kSmall},
    {"/st_top/contents"sv, kSmall},
    {"/apply/cpi"sv, kGrows},
    {"/ad/search"sv, kGrows},
    {"/apply/search"sv, kGrows},
    {"/pickup/lists"sv, kGrows},
    {"/feed/lists"sv, kGrows},
    {"/icon/search"sv, kGrows},
    {"/wp/search"sv, kGrows},
    {"/st/search"sv, kGrows},
    {"/ranking/search"sv, kGrows},
    {"/wp_ranking/search"sv, kGrows},
    {"/st_ranking/search"sv, kGrows},
    {"/category/lists"sv, kGrows},
    {"/wp_category/lists"sv, kGrows},
    {"/st_category/lists"sv, kGrows},
    {"/color/lists"sv, kGrows},
    {"/tag/lists"sv, kGrows},
    {"/tag/search"sv, kGrows},
    {"/user/search"sv, kGrows},
    {"/account/search"sv, kGrows},
    {"/account/friends"sv, kGrows},
};

const ReadingRoute* readingRoute(std::string_view path) {
    const auto found = std::ranges::find(kReadingRoutes, path, &ReadingRoute::path);
    return found == std::end(kReadingRoutes) ? nullptr : found;
}

}  // namespace

std::span<const ReadingRoute> readingRoutes() { return kReadingRoutes; }

bool onlyReads(std::string_view path) { return readingRoute(path) != nullptr; }

bool readsBoundedly(std::string_view path) {
    const ReadingRoute* route = readingRoute(path);
    return route && route->bounded;
}

}  // namespace service
