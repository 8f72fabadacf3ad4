#include "ui/TextUnits.h"

#include "foundation/UTF8.h"

namespace kit {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point of the valid sequence at `i`, with its length; {U+FFFD, 1} when there is none.
CodePoint decodeAt(std::string_view text, std::size_t i) {
    char32_t value = 0;
    const std::size_t length = utf8::sequence(text.substr(i), value);
    return length == 0 ? CodePoint{kReplacement, i, 1} : CodePoint{value, i, length};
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
