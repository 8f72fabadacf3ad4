#pragma once
// What ends a line of text: "\n", CR, U+0085, U+2028 and U+2029, CR LF being one line end. Each
// starts a line after it, even at the end of the text. Malformed UTF-8 ends no line.
#include <cstddef>
#include <string_view>

namespace kit {

constexpr bool isLineEnd(char32_t c) { return c == '\n' || c == '\r' || c == 0x85 || c == 0x2028 || c == 0x2029; }

// The bytes of the line end that starts at `at` in `text` (2 for CR LF); 0 where none does.
std::size_t lineEndAt(std::string_view text, std::size_t at);
// The bytes of the line-ending character that ends just before `at` in `text`; 0 where none does.
std::size_t lineEndBefore(std::string_view text, std::size_t at);
// Where the first line end at or after `from` starts; the text's size where none does.
std::size_t nextLineEnd(std::string_view text, std::size_t from);

}  // namespace kit
