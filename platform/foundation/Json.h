#pragma once
// JSON text to Values and back. The reader behaves like the platform's JSON reader: the top level
// must be an object or an array unless fragments are allowed; integral numbers become integers
// (beyond the int64 range, reals), others reals. Text that is not JSON (empty, truncated, invalid
// UTF-8, nested deeper than kMaxDepth) reads as an error value, never as a dictionary.
// The writer sorts object keys, writes data as base64, dates as seconds since 1970, images and
// errors as null, and reals so that they read back equal.
#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace kit::json {

inline constexpr int kMaxDepth = 512;
inline constexpr const char* kErrorDomain = "NSCocoaErrorDomain";
inline constexpr long kErrorCode = 3840;

// The value, or an Error value {kErrorDomain, kErrorCode, description} when the text is not JSON.
Value parse(std::string_view bytes, bool allowFragments = false);

std::string write(const Value& value, bool pretty = false);

}  // namespace kit::json
