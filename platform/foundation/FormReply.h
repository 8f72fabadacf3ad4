#pragma once
// The one reader of a token reply in form encoding: pairs "name=value" joined by "&", read once
// into a table by name, so that every part of a reply comes from the same pairs. A reply that
// names a key twice is refused whole: nothing of it is taken. Empty pieces between "&" are skipped.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

enum class FormDecoding {
    Escaped,   // the pieces of decodeFormPairs: %XX and '+' decoded, a piece without "=" a name with ""
    Verbatim,  // nothing decoded; a value ends at a second "=", a piece without "=" is skipped
};

using FormReply = std::map<std::string, std::string>;

std::optional<FormReply> readFormReply(std::string_view text, FormDecoding decoding);

}  // namespace kit
