/*
 * Turns outside text into terminal-safe output. printable decodes UTF-8 one sequence at a time,
 * cuts after kLongestPrintedText characters and escapes control codes through append.
 * terminalSafeJSON leaves the JSON writer's own escapes alone and only escapes DEL, the C1 codes
 * and the direction controls.
 */
#include "driver/PrintableText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "foundation/UTF8.h"

namespace kit::driver {
namespace {

// The embeddings, overrides and isolates that reorder the text after them on a terminal.
bool isDirectionControl(char32_t point) { return (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069); }

// DEL, the C1 codes and the direction controls: what a terminal obeys beyond the C0 codes.
bool isObeyedAboveC0(char32_t point) { return point == 0x7F || (point >= 0x80 && point <= 0x9F) || isDirectionControl(point); }

std::string escape(const char* format, unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

void append(std::string& out, std::string_view character, std::size_t length, char32_t point, const Printing& how) {
    // A length of zero marks a byte that starts no valid sequence; only that one byte is escaped.
    if (length == 0) {
        out += escape("\\x%02x", static_cast<std::uint8_t>(character[0]));
    } else if (point == '\n') {
        if (how.keepLines) {
            out += '\n';
            out += how.indent;
        } else {
            out += "\\n";
        }
    } else if (point == '\t') {
        out += "\\t";
    } else if (point == '\r') {
        out += "\\r";
    } else if (point < 0x20 || point == 0x7F) {
        out += escape("\\x%02x", static_cast<unsigned>(point));
    } else if (isObeyedAboveC0(point)) {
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
        const std::size_t length = utf8::sequence(text.substr(at), point);
        const std::size_t width = length == 0 ? 1 : length;
        // Characters past the limit are still counted, so 305 characters print the first 300
        // followed by "… (5 more characters)".
        if (characters < kLongestPrintedText) append(out, text.substr(at, width), length, point, how);
        ++characters;
        at += width;
    }
    if (characters > kLongestPrintedText)
        out += "… (" + std::to_string(characters - kLongestPrintedText) + " more characters)";
    return out;
}

std::string terminalSafeJSON(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    for (std::size_t at = 0; at < json.size();) {
        char32_t point = 0;
        // Moves forward at least one byte, so a byte that starts no sequence cannot stall the
        // loop.
        const std::size_t length = std::max<std::size_t>(utf8::sequence(json.substr(at), point), 1);
        if (isObeyedAboveC0(point)) {
            out += escape("\\u%04x", static_cast<unsigned>(point));
        } else {
            out += json.substr(at, length);
        }
        at += length;
    }
    return out;
}

}  // namespace kit::driver
