#pragma once
// Text as the platform counts it. Strings are UTF-8; the lengths and ranges that screens and
// delegates see are in UTF-16 code units (a character beyond U+FFFF counts 2). Malformed UTF-8 is
// never an error: each byte that does not start a valid sequence is one character (U+FFFD).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    bool operator==(const TextRange&) const = default;
};

// One character of a UTF-8 text: its code point and where its bytes are.
struct CodePoint {
    char32_t value = 0;
    std::size_t offset = 0;
    std::size_t size = 0;
};

std::vector<CodePoint> decodeUTF8(std::string_view text);
std::size_t utf16Length(std::string_view text);
// The byte offset of the UTF-16 offset `units`: clamped to the end; inside a pair, after its character.
std::size_t utf8Offset(std::string_view text, std::size_t units);
// The UTF-16 range of the user-perceived character (a grapheme cluster: a flag, an emoji sequence
// joined by ZWJ or with a modifier, a letter with its combining marks, CR LF) before the UTF-16
// offset `units`, or the one around it when `units` falls inside one: what the delete key takes.
// Empty at the start of the text.
TextRange characterBefore(std::string_view text, std::size_t units);
// `text` with the UTF-16 `range` (clamped to the text) replaced by `replacement`.
std::string replacingRange(std::string_view text, TextRange range, std::string_view replacement);

}  // namespace kit
