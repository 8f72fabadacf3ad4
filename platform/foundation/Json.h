#pragma once
// JSON text to Values and back. The reader behaves like the platform's JSON reader: the top level
// must be an object or an array unless fragments are allowed; integral numbers become integers
// (beyond the int64 range, reals), others reals. Text that is not JSON (empty, truncated, invalid
// UTF-8, nested deeper than kMaxDepth) reads as an error value, never as a dictionary. An object
// naming one member twice keeps the later one, unless the grammar asks for unique names.
// The writer sorts object keys, writes data as base64, dates as seconds since 1970, images and
// errors as null, and reals so that they read back equal.
#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace kit::json {

inline constexpr int kMaxDepth = 512;
inline constexpr const char* kErrorDomain = "NSCocoaErrorDomain";
inline constexpr long kErrorCode = 3840;

// What a text may hold beyond JSON.
struct Grammar {
    bool fragments = false;    // a top level that is neither an object nor an array
    bool rawControls = false;  // control bytes left unescaped inside texts, read as themselves
    bool uniqueNames = false;  // an object naming one member twice is no JSON
};

// A request's gdata text, as the service reads it and as every check of it must: its writer leaves
// the control bytes it has no short escape for raw, and never names a member twice, so a text that
// does is refused rather than read one way by one end and another by the other.
inline constexpr Grammar kRequestText{.rawControls = true, .uniqueNames = true};

// The value, or an Error value {kErrorDomain, kErrorCode, description} when the text is not JSON.
Value parse(std::string_view bytes, Grammar grammar);
inline Value parse(std::string_view bytes, bool allowFragments = false) {
    return parse(bytes, Grammar{.fragments = allowFragments});
}

std::string write(const Value& value, bool pretty = false);

}  // namespace kit::json
