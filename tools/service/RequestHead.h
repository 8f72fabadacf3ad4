#pragma once
// What a request's head decides alone, once the HTTP parser has read it whole, before any of its
// body is read: its bounds, its path, and the framings the service refuses.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace service {

// A head longer than either is refused (431), as is a trailer (RequestReader.h).
inline constexpr std::size_t kLongestHead = 16 * 1024;  // bytes, its ending empty line included
inline constexpr std::size_t kMostHeadLines = 100;      // its request line and its header lines

// A header line as parsed: its name and value.
using HeaderField = std::pair<std::string_view, std::string_view>;

// The status that refuses a parsed head, or 0: 400 for a body framed both by chunks and by a
// length, or by transfer codings other than chunks once and last (where it ends is not certain);
// 415 for a body sent encoded, whatever frames it (its bytes would be counted before inflating),
// unless the head states there is none: a length of 0, or neither a length nor chunks on a method
// other than POST.
int refusalOfHead(std::string_view method, std::span<const HeaderField> fields);

// The path a request's target names, up to its query: an absolute-form target ("http://host/p")
// names the path after its authority, whatever the authority ("/" when it has no path).
std::string pathOfTarget(std::string_view target);

// Whether the client waits for "100 Continue" before it sends the body ("Expect: 100-continue").
bool asksToContinue(std::span<const HeaderField> fields);

}  // namespace service
