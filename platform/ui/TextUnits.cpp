#include "ui/TextUnits.h"

namespace kit {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point of the valid sequence at `i`, with its length; {U+FFFD, 1} when there is none.
CodePoint decodeAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return {lead, i, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return {kReplacement, i, 1};
    }
    if (i + length > text.size()) return {kReplacement, i, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {kReplacement, i, 1};
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {kReplacement, i, 1};
    return {value, i, length};
}

std::size_t unitsOf(char32_t c) { return c > 0xFFFF ? 2 : 1; }

}  // namespace

std::vector<CodePoint> decodeUTF8(std::string_view text) {
    std::vector<CodePoint> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        out.push_back(decodeAt(text, i));
        i += out.back().size;
    }
    return out;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint c = decodeAt(text, i);
        units += unitsOf(c.value);
        i += c.size;
    }
    return units;
}

std::size_t utf8Offset(std::string_view text, std::size_t units) {
    std::size_t i = 0;
    std::size_t counted = 0;
    while (i < text.size() && counted < units) {
        const CodePoint c = decodeAt(text, i);
        counted += unitsOf(c.value);
        i += c.size;
    }
    return i;
}

std::string replacingRange(std::string_view text, TextRange range, std::string_view replacement) {
    const std::size_t begin = utf8Offset(text, range.location);
    const std::size_t end = begin + utf8Offset(text.substr(begin), range.length);
    std::string out(text.substr(0, begin));
    out.append(replacement);
    out.append(text.substr(end));
    return out;
}

}  // namespace kit
