/*
 * Cuts the query and fragment, drops trailing slashes and takes the text after the last slash. For
 * example, "a/b/pic.png/?x=1" gives "pic.png".
 */
#include "core/CacheFileName.h"

std::optional<std::string> cacheFileNameForURL(std::string_view url) {
    std::string_view path = url.substr(0, url.find_first_of("?#"));
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!isSafeCacheFileName(name)) return std::nullopt;
    return std::string(name);
}

bool isSafeCacheFileName(std::string_view name) {
    // The explicit length 3 keeps the NUL byte in the set.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}
