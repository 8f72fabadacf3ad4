#pragma once
// Which routes only read the store, neither with their session nor with anything they make:
// those run beside each other, each on a reading connection of its own; every other path runs
// alone on the writing connection.
#include <span>
#include <string_view>

namespace service {

// The paths of the routes that only read.
std::span<const std::string_view> readingRoutes();
bool onlyReads(std::string_view path);

}  // namespace service
