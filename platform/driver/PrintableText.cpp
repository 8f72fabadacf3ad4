#include "driver/PrintableText.h"

#include <cstdint>
#include <cstdio>

namespace kit::driver {
namespace {

// The length of the UTF-8 sequence at the start of `text` and its code point; 0 when it is none
// (a stray, overlong, surrogate or out-of-range sequence).
std::size_t sequence(std::string_view text, char32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t first = byte(0);
    if (first < 0x80) {
        point = first;
        return 1;
    }
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
    if (length == 0 || first > 0xF4 || text.size() < length) return 0;
    point = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        point = (point << 6) | (byte(i) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

std::string escape(const char* format, unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

void append(std::string& out, std::string_view character, std::size_t length, char32_t point, const Printing& how) {
    if (!how.escape) {
        out += character;
    } else if (length == 0) {
        out += escape("\\x%02x", static_cast<std::uint8_t>(character[0]));
    } else if (point == '\n') {
        out += how.keepLines ? "\n" + std::string(how.indent) : "\\n";
    } else if (point == '\t') {
        out += "\\t";
    } else if (point == '\r') {
        out += "\\r";
    } else if (point < 0x20 || point == 0x7F) {
        out += escape("\\x%02x", static_cast<unsigned>(point));
    } else if (point >= 0x80 && point <= 0x9F) {
        out += escape("\\u%04x", static_cast<unsigned>(point));
    } else {
        out += character;
    }
}

}  // namespace

std::string printable(std::string_view text, Printing how) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        char32_t point = 0;
        const std::size_t length = sequence(text.substr(at), point);
        const std::size_t width = length == 0 ? 1 : length;
        if (characters < kLongestPrintedText) append(out, text.substr(at, width), length, point, how);
        ++characters;
        at += width;
    }
    if (characters > kLongestPrintedText)
        out += "… (" + std::to_string(characters - kLongestPrintedText) + " more characters)";
    return out;
}

}  // namespace kit::driver
