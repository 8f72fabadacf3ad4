#pragma once
// The readers of Twitter's JSON replies, on yajl. Records are dictionaries of a JSON object's
// members: numbers are 64-bit integers unless their text holds ".", true and false booleans, null
// a null value; texts have "&gt;", "&lt;", "&amp;" and "&quot;" decoded and `created_at` becomes
// Unix time (seconds, an integer). Every record carries `source_api_request_type`.
// The record readers (statuses, users, messages, search) make one record per top-level object,
// whether the reply is one object or an array of them, nested members kept. The miscellaneous
// reader makes one flat record per innermost object, in the order the objects close.
// A reply that is not JSON, nested deeper than kMaxDepth, or holding a number that cannot be read
// exactly (an integer beyond 64 bits, a whole number written with an exponent that is not one, an
// exponent that 64 bits cannot hold, a real out of range or one written as a whole number it does
// not hold exactly) gives the error and the records completed before it. A reply whose top-level
// object has an "errors" member is Twitter's refusal: its first error's code and message, in kRefusalDomain.
#include <cstddef>
#include <optional>
#include <string_view>

#include "foundation/Value.h"

namespace twitter_json {

enum class Reader { Records, Miscellaneous };

struct Result {
    kit::Array records;
    std::optional<kit::Error> error;
    std::optional<kit::Error> refusal;
};

inline constexpr const char* kErrorDomain = "TwitterJSON";
inline constexpr const char* kRefusalDomain = "Twitter";
inline constexpr std::size_t kMaxDepth = 512;  // arrays and objects open at once

Result read(std::string_view body, Reader reader, int requestType);

}  // namespace twitter_json
