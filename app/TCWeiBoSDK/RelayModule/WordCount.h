#pragma once
// The broadcast's word count: a Chinese character counts 1, a single-byte character ½, and a web
// address 6 whatever its length. Each address found (a fixed pattern, compiled once) is replaced
// everywhere, regardless of case, by twelve letters; then the UTF-8 bytes are walked: a byte of
// 0x80 or more adds 2 units and skips 3 bytes, any other adds 1; the count is the units halved,
// rounded up (so an emoji counts 2, and a two-byte letter 1, hiding the byte after it).
// The cuts end on a character boundary: a character they would split is dropped whole.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tcwb_words {

inline constexpr int kWordLimit = 140;
inline constexpr std::size_t kHardCutUnits = 340;

int calcStrWordCount(std::string_view text);
// The longest leading part of `text` within `count` words, counted without the address rule.
std::optional<std::string> getSubString(const std::optional<std::string>& text, int count);
// The first `units` UTF-16 units of `text`, without the character they would split.
std::string leadingUnits(std::string_view text, std::size_t units);

}  // namespace tcwb_words
