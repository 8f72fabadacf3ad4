#pragma once
// What a request's head decides alone, once the HTTP parser has read it whole, before any of its
// body is read: its bounds, and the framings the service refuses.
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

namespace service {

// A head longer than either is refused (431): bytes by the parser as they arrive, lines here.
inline constexpr std::size_t kLongestHead = 16 * 1024;  // bytes, its ending empty line included
inline constexpr std::size_t kMostHeadLines = 100;      // its request line and its header lines

// A header line as parsed: its name and value.
using HeaderField = std::pair<std::string_view, std::string_view>;

// The status that refuses a parsed head, or 0: 431 past kMostHeadLines; 400 for a body framed both
// by chunks and by a length, or by transfer codings other than chunks once and last (where it ends
// is not certain); 415 for a body sent encoded, whatever frames it (its bytes would be counted
// before inflating).
int refusalOfHead(std::span<const HeaderField> fields);

}  // namespace service
