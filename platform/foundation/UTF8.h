#pragma once
// Reading UTF-8 one character at a time. A well-formed sequence is 1 to 4 bytes with no overlong
// form, no surrogate and no code point past U+10FFFF.
#include <cstddef>
#include <string_view>

namespace kit::utf8 {

// The length of the well-formed sequence at the start of `text` (0 when there is none or `text` is
// empty), with its code point in `point`.
std::size_t sequence(std::string_view text, char32_t& point);
// Whether the whole of `text` is well-formed UTF-8.
bool isValid(std::string_view text);

}  // namespace kit::utf8
