/*
 * Decodes UTF-8 by checking the lead byte for a length, each continuation byte for its 10 prefix,
 * and the decoded value for its range; isValid walks a text one sequence at a time and fails at
 * the first byte that starts none.
 */
#include "foundation/UTF8.h"

#include <cstdint>

namespace kit::utf8 {

std::size_t sequence(std::string_view text, char32_t& point) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t first = byte(0);
    if (first < 0x80) {
        point = first;
        return 1;
    }
    const std::size_t length = (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3 : (first & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || text.size() < length) return 0;
    // 0x7F >> length keeps the lead byte's payload bits: 0x1F (5 bits) for length 2, 0x0F for 3,
    // 0x07 for 4.
    char32_t value = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), surrogates and values past
    // U+10FFFF.
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    point = value;
    return length;
}

bool isValid(std::string_view text) {
    char32_t point = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequence(text.substr(at), point);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

}  // namespace kit::utf8
