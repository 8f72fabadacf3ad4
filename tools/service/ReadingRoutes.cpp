#include "ReadingRoutes.h"

#include <algorithm>

namespace service {
namespace {

using namespace std::string_view_literals;

constexpr bool kBounded = true;   // a look-up or two by key
constexpr bool kGrows = false;    // counts, lists, searches or pages: grows with the store or the request

// Left out because they write: a detail page counts its view, downloads count their use, and
// signing in, liking, posting, following, blocking and reading news change what they name.
constexpr ReadingRoute kReadingRoutes[] = {
    {"/login/check"sv, kBounded},          // the request's session alone
    {"/user/show_status"sv, kBounded},     // the request's session alone
    {"/account/check"sv, kBounded},        // one user by mail address or by social network id
    {"/login/send_password"sv, kBounded},  // one user by mail address
    {"/message/detail"sv, kBounded},       // one news by id
    {"/news/count"sv, kGrows},             // counts the user's unread news
    {"/news/lists"sv, kGrows},
    {"/top/contents"sv, kGrows},
    {"/wp_top/contents"sv, kGrows},
    {"/st_top/contents"sv, kGrows},
    {"/apply/cpi"sv, kGrows},
    {"/ad/search"sv, kGrows},
    {"/apply/search"sv, kGrows},
    {"/comment/lists"sv, kGrows},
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
