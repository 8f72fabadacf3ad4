/*
 * Converts between UTF-8 byte offsets and UTF-16 unit counts by walking the text one decoded
 * character at a time. Each malformed byte is one U+FFFD of one unit, so every function here
 * agrees on where characters start. characterBefore rebuilds the text in UTF-16 for ICU's grapheme
 * breaker, and replacingRange maps a UTF-16 range to bytes through utf8Offset.
 */
#include "ui/TextUnits.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "foundation/UTF8.h"

namespace kit {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point of the valid sequence at `i`, with its length; {U+FFFD, 1} when there is none.
CodePoint decodeAt(std::string_view text, std::size_t i) {
    // A length of 0 means no valid sequence starts at i. Stepping one byte then keeps the loops in
    // decodeUTF8, utf16Length and utf8Offset moving, and lets them pick up again at the next byte.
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

// A surrogate pair counts 2 units at once, so a count that falls inside one overshoots to after
// its character. In "a😀", 2 units gives byte 5 rather than splitting the emoji.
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

TextRange characterBefore(std::string_view text, std::size_t units) {
    // Made of the decoded characters, so that a malformed byte is one U+FFFD here as everywhere.
    icu::UnicodeString text16;
    for (const CodePoint& c : decodeUTF8(text)) text16.append(static_cast<UChar32>(c.value));
    auto caret = static_cast<std::int32_t>(std::min<std::size_t>(units, static_cast<std::size_t>(text16.length())));
    if (caret == 0) return {};
    // A caret between a lead and a trail surrogate moves after the pair, so the character it
    // splits is the one taken.
    if (U16_IS_LEAD(text16[caret - 1]) && caret < text16.length() && U16_IS_TRAIL(text16[caret])) ++caret;  // inside a pair
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    std::int32_t start = text16.moveIndex32(caret, -1);  // a code point, when ICU has no break rules
    std::int32_t end = caret;
    if (U_SUCCESS(status) && breaks) {
        breaks->setText(text16);
        start = breaks->preceding(caret);
        end = breaks->following(start);
    }
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)};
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
