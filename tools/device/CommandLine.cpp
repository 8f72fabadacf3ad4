#include "CommandLine.h"

#include <charconv>
#include <cmath>

namespace device {
namespace {

// A newline is not in this set, so a newline inside a line counts as an ordinary character.
constexpr std::string_view kSpaces = " \t\r";

bool isSpace(char c) { return kSpaces.find(c) != std::string_view::npos; }

// Blank or empty text gives an empty view; otherwise the view runs from the first to the last
// non-space character, so "  ab " gives first 2, last 3 and length 2.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

template <class T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

// The name is the first run of non-space characters and the rest is trimmed, so "  go  far  "
// gives "go" and "far".
CommandLine CommandLine::parse(std::string_view line) {
    line = trimmed(line);
    std::size_t end = 0;
    while (end < line.size() && !isSpace(line[end])) ++end;
    return {std::string(line.substr(0, end)), std::string(trimmed(line.substr(end)))};
}

std::optional<Arguments> Arguments::split(std::string_view text, std::string* whyNot) {
    // The words are read from the trimmed text kept in the result, so each word's begin indexes
    // text_, which textFrom slices.
    Arguments arguments = whole(text);
    const std::string& line = arguments.text_;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        Word word;
        word.begin = i;
        // An unquoted word runs to the next space, with any quote inside it kept literally: a"b
        // stays a"b.
        if (line[i] != '"') {
            while (i < line.size() && !isSpace(line[i])) word.text += line[i++];
            arguments.words_.push_back(std::move(word));
            continue;
        }
        word.quoted = true;
        bool closed = false;
        // The loop also steps past the closing quote, so at the check below i points just after
        // it.
        for (++i; i < line.size() && !closed; ++i) {
            if (line[i] == '"') {
                closed = true;
            } else if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word.text += line[++i];
            } else {
                word.text += line[i];
            }
        }
        if (!closed) {
            // The message quotes the line from the opening quote on.
            if (whyNot) *whyNot = "a quote is not closed: " + line.substr(word.begin);
            return std::nullopt;
        }
        // Text directly after a closing quote, as in "ab"c, is refused.
        if (i < line.size() && !isSpace(line[i])) {
            if (whyNot) *whyNot = "a space must follow a closing quote: " + line.substr(word.begin);
            return std::nullopt;
        }
        arguments.words_.push_back(std::move(word));
    }
    return arguments;
}

Arguments Arguments::whole(std::string_view text) {
    Arguments arguments;
    arguments.text_ = std::string(trimmed(text));
    return arguments;
}

// For `say "hi there"`, index 1 gives hi there, while for `"a b" c`, index 0 gives the raw `"a b"
// c`, quotes and escapes included.
std::string Arguments::textFrom(std::size_t index) const {
    if (index >= words_.size()) return {};
    if (index + 1 == words_.size() && words_[index].quoted) return words_[index].text;
    return text_.substr(words_[index].begin);
}

// Only digits, '.' and '-' pass this filter, so "1e3" and "+2" are refused here; "1-2" passes it
// but is refused by parseWhole, which stops at the second '-'.
std::optional<double> number(std::string_view word) {
    // from_chars reads "inf", "nan" and hexadecimal forms; a person types decimals.
    if (word.find_first_not_of("0123456789.-") != std::string_view::npos) return std::nullopt;
    const auto value = parseWhole<double>(word);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// A sign of +, spaces, a fraction such as "3.0", or a value outside int's range makes the word be
// refused.
std::optional<int> wholeNumber(std::string_view word) { return parseWhole<int>(word); }

}  // namespace device
