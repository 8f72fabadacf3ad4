#pragma once
// The disk picture cache's file name for a picture address: the last component of the address's
// path (the text before any "?" or "#", trailing slashes ignored), unchanged. A name that could
// reach outside the cache folder is refused: "", ".", "..", or one holding "/", "\" or a NUL byte;
// such a picture is not cached on disk. Names read back from the cache's list pass the same check
// before their file is touched.
#include <optional>
#include <string>
#include <string_view>

std::optional<std::string> cacheFileNameForURL(std::string_view url);
bool isSafeCacheFileName(std::string_view name);
