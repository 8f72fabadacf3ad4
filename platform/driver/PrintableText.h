#pragma once
// A text from outside (the service, a page, a push) as the dumps print it: cut after
// kLongestPrintedText characters with a count of the rest, so that a huge reply cannot flood the
// terminal, and with its control characters written as escapes, so that a terminal shows them
// instead of obeying them: "\n", "\t", "\r", "\x1b" for the other C0 codes and DEL, "\u009b" for
// the C1 codes, "\u202e" for the direction controls (embeddings, overrides, isolates), "\xff" for a
// byte that is not UTF-8. A label's text keeps its line breaks, each followed by `newline` (its
// indentation); a writer that escapes by itself (JSON) asks for the cut alone.
#include <cstddef>
#include <string>
#include <string_view>

namespace kit::driver {

inline constexpr std::size_t kLongestPrintedText = 300;

struct Printing {
    bool escape = true;
    bool keepLines = false;         // a line break prints as "\n" followed by `indent`
    std::string_view indent = {};
};

std::string printable(std::string_view text, Printing how = {});

}  // namespace kit::driver
