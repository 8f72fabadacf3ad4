#pragma once
// A text from outside (the service, a page, a push) as the text dump prints it: cut after
// kLongestPrintedText characters with a count of the rest, so that a huge reply cannot flood the
// terminal, and with its control characters written as escapes, so that a terminal shows them
// instead of obeying them: "\n", "\t", "\r", "\x1b" for the other C0 codes and DEL, "\u009b" for
// the C1 codes, "\u202e" for the direction controls (embeddings, overrides, isolates), "\xff" for a
// byte that is not UTF-8. A label's text keeps its line breaks, each followed by `newline` (its
// indentation).
// The JSON dump carries every text whole, for a script to compare; terminalSafeJSON escapes in it
// what its writer leaves as it is: DEL, the C1 codes and the direction controls, as "\u009b".
#include <cstddef>
#include <string>
#include <string_view>

namespace kit::driver {

inline constexpr std::size_t kLongestPrintedText = 300;

struct Printing {
    bool keepLines = false;         // a line break prints as "\n" followed by `indent`
    std::string_view indent = {};
};

std::string printable(std::string_view text, Printing how = {});
// `json` (UTF-8 JSON text, its C0 codes escaped) with the other codes a terminal obeys escaped.
std::string terminalSafeJSON(std::string_view json);

}  // namespace kit::driver
