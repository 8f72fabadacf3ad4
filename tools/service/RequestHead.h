#pragma once
// What a request's head (its line and header lines, as they arrived) decides alone, before any of
// its body is read: its bounds, and the framings the service refuses.
#include <cstddef>
#include <string_view>

namespace service {

// A head longer than either is refused (431) once its bytes pass it, without reading on.
inline constexpr std::size_t kLongestHead = 16 * 1024;  // bytes, its ending empty line included
inline constexpr std::size_t kMostHeadLines = 100;      // its request line and its headers

// The status that refuses a whole head, or 0: 400 for a body framed both by chunks and by a length
// (which of them frames it is not certain), 415 for a body sent encoded (its bytes would be counted
// before inflating).
int refusalOfHead(std::string_view head);

}  // namespace service
