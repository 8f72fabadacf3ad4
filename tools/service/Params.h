#pragma once
// Typed reads of a request's parameters. The application sends numbers as decimal text ("12") unless a
// path says it sends a JSON number; every read checks the type and the range. A value of the wrong type,
// malformed or out of range throws BadParameter, which the server answers with status 0 and its message.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace service {

struct BadParameter : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Range {
    std::int64_t min;
    std::int64_t max;
};

inline constexpr Range kIdRange{1, INT64_MAX};  // an item's, a user's or a comment's id: a 64-bit rowid
inline constexpr Range kLimitRange{1, 100};     // the rows a page may ask for

// Decimal text such as "12" or "-3" within `range`; a missing (or null) parameter gives `fallback`, and
// is refused when there is none.
std::int64_t decimalText(const kit::Dict& params, std::string_view key, Range range,
                         std::optional<std::int64_t> fallback = std::nullopt);

// A JSON integer within `range`, for the few parameters the application sends as numbers.
std::int64_t jsonInteger(const kit::Dict& params, std::string_view key, Range range,
                         std::optional<std::int64_t> fallback = std::nullopt);

// A text of at most `maxLength` characters (the phone's text units); missing gives `fallback`, refused
// when there is none.
std::string text(const kit::Dict& params, std::string_view key, std::size_t maxLength,
                 std::optional<std::string> fallback = std::nullopt);

// What a person calls the parameter in a refusal: "mailaddress" is the "mail address", "user_id" the "user id".
std::string parameterName(std::string_view key);

// A flag sent as "0" or "1".
bool flagText(const kit::Dict& params, std::string_view key, std::optional<bool> fallback = std::nullopt);

// The longest search keyword a route takes.
constexpr std::size_t kLongestKeyword = 200;

// A LIKE pattern (with ESCAPE '\\') for texts holding `keyword`; its "%" and "_" match themselves.
std::string likePattern(std::string_view keyword);

}  // namespace service
