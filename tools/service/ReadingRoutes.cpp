#include "ReadingRoutes.h"

#include <algorithm>

namespace service {
namespace {

using namespace std::string_view_literals;

// Left out because they write: a detail page counts its view, downloads count their use, and
// signing in, liking, posting, following, blocking and reading news change what they name.
constexpr std::string_view kReadingRoutes[] = {
    "/top/contents"sv,      "/wp_top/contents"sv,    "/st_top/contents"sv,    "/apply/cpi"sv,
    "/ad/search"sv,         "/apply/search"sv,       "/comment/lists"sv,      "/pickup/lists"sv,
    "/news/count"sv,        "/news/lists"sv,         "/message/detail"sv,     "/feed/lists"sv,
    "/icon/search"sv,       "/wp/search"sv,          "/st/search"sv,          "/ranking/search"sv,
    "/wp_ranking/search"sv, "/st_ranking/search"sv,  "/category/lists"sv,     "/wp_category/lists"sv,
    "/st_category/lists"sv, "/color/lists"sv,        "/tag/lists"sv,          "/tag/search"sv,
    "/user/show_status"sv,  "/user/search"sv,        "/account/search"sv,     "/account/friends"sv,
    "/account/check"sv,     "/login/check"sv,        "/login/send_password"sv,
};

}  // namespace

std::span<const std::string_view> readingRoutes() { return kReadingRoutes; }

bool onlyReads(std::string_view path) { return std::ranges::find(kReadingRoutes, path) != std::end(kReadingRoutes); }

}  // namespace service
