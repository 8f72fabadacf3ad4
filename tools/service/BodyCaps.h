#pragma once
// The largest body each path of the API takes: the largest request the application sends on it,
// found from what the routes accept. A route with picture parts takes them at the pictures' own
// caps beside its texts; a route with a list takes the list at the route's own bounds; every other
// route takes its texts alone, a few kilobytes. A body over its path's cap is refused from its
// stated length, before it is read.
#include <cstddef>
#include <string_view>

namespace service {

// The six common fields, the framing and a gdata of the longest texts any route takes.
inline constexpr std::size_t kTextBodyBytes = 16 * 1024;

// The cap of `path`'s bodies (kTextBodyBytes for a path without pictures or lists, known or not).
std::size_t bodyCap(std::string_view path);

}  // namespace service
