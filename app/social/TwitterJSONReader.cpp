/*
 * Parses a Twitter reply in one pass with yajl's callback parser, building kit::Value trees on a
 * Builder's stack of Frames. Scalars go through add into the innermost open container; closing an
 * object decides, by the Reader mode, whether it becomes a record tagged with the request type,
 * and then adds it to its parent. A callback returning 0 stops yajl, which read turns into an
 * error while keeping the records completed so far.
 */
#include "social/TwitterJSONReader.h"

#include <yajl/yajl_parse.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace twitter_json {

namespace {

// Each position is tested against every entity and a match skips past it, so decoded text is never
// rescanned: "&amp;lt;" becomes "&lt;", not "<".
std::string decodeEntities(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&gt;", '>'}, {"&lt;", '<'}, {"&amp;", '&'}, {"&quot;", '"'}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, c] : kEntities) {
            if (text.substr(i).starts_with(entity)) {
                out += c;
                i += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

// "Mon Dec 14 09:30:00 +0000 2026" as seconds since 1970; the text itself when it is not such a date.
kit::Value twitterTime(const std::string& text) {
    std::tm tm{};
    // strptime must consume the whole text; any trailing character keeps the string as it is.
    const char* end = strptime(text.c_str(), "%a %b %d %H:%M:%S %z %Y", &tm);
    if (!end || *end != '\0') return text;
    const long offset = tm.tm_gmtoff;  // timegm resets it
    // timegm reads the fields as UTC, so subtracting the written offset gives true UTC: "10:30:00
    // +0100" counts as 09:30 UTC.
    return static_cast<std::int64_t>(timegm(&tm) - offset);
}

// A JSON number's text as a whole number, exactly (no rounding through a double): `whole` is
// false when the text is not a whole number, `value` empty when it is one beyond 64 bits. None when
// the exponent, written or with the digits moved into it, cannot be held in 64 bits.
struct WholeNumber {
    bool whole = false;
    std::optional<long long> value;
};

std::optional<WholeNumber> wholeNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const auto e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view written = text.substr(e + 1);
        if (written.starts_with('+')) written.remove_prefix(1);
        const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), exponent);
        if (error != std::errc() || end != written.data() + written.size()) return std::nullopt;
    }
    const auto point = mantissa.find('.');
    // The point is dropped and the exponent lowered by the fraction's length: "1.25e3" becomes
    // digits 125 with exponent 1.
    std::string digits(mantissa.substr(0, point));
    if (point != std::string_view::npos) {
        const std::string_view fraction = mantissa.substr(point + 1);
        digits += fraction;
        if (__builtin_sub_overflow(exponent, static_cast<long long>(fraction.size()), &exponent)) return std::nullopt;
    }
    // find_first_not_of gives npos on all zeros; min clamps it so everything is erased and any
    // zero text, e.g. "-0.0e5", is the whole number 0.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) return WholeNumber{true, 0};
    const auto last = digits.find_last_not_of('0');
    // Trailing zeros move into the exponent, so only a fraction that is really there leaves it
    // negative: "1.50" gives 15 and -1, not whole; "1.0" gives 1 and 0, whole.
    if (__builtin_add_overflow(exponent, static_cast<long long>(digits.size() - last - 1), &exponent))
        return std::nullopt;
    digits.erase(last + 1);
    if (exponent < 0) return WholeNumber{false, std::nullopt};
    // Past 19 digits no 64-bit number is written; the exponent is compared, never added to.
    constexpr long long kMostDigits = 19;
    // More than 19 digits after expansion cannot fit in 64 bits: "1e19" has 1 digit and exponent
    // 19, above 18, so it is whole with no value; 19-digit texts past the range fail in from_chars
    // below.
    if (exponent > kMostDigits - static_cast<long long>(digits.size())) return WholeNumber{true, std::nullopt};
    digits = (negative ? "-" : "") + digits + std::string(static_cast<std::size_t>(exponent), '0');
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc()) return WholeNumber{true, std::nullopt};
    return WholeNumber{true, value};
}

// A number's text as its value: an integer unless the text holds "." (written with an exponent it
// must still be a whole number within 64 bits), else a finite real, which must be exactly the
// whole number its text writes, if it writes one; nothing when it cannot be read exactly so.
std::optional<kit::Value> number(const std::string& digits) {
    const bool hasPoint = digits.find('.') != std::string::npos;
    if (!hasPoint && digits.find_first_of("eE") == std::string::npos) {
        std::int64_t integer = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), integer);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        return kit::Value(static_cast<long long>(integer));
    }
    const auto written = wholeNumber(digits);
    if (!written) return std::nullopt;
    const WholeNumber& whole = *written;
    // With an exponent but no point the text must be a whole 64-bit number: "1e3" gives 1000,
    // while "1e-1" and "1e19" give nothing.
    if (!hasPoint) {
        if (!whole.whole || !whole.value) return std::nullopt;
        return kit::Value(*whole.value);
    }
    errno = 0;
    char* end = nullptr;
    const double real = std::strtod(digits.c_str(), &end);
    // strtod must use the whole text; ERANGE is refused unless the result is zero.
    if (end != digits.c_str() + digits.size() || !std::isfinite(real) || (errno == ERANGE && real != 0))
        return std::nullopt;
    // A real whose text writes a whole number must convert back to exactly it: "2.0" passes, but
    // "9007199254740993.0" rounds to 9007199254740992 as a double and is refused.
    if (whole.whole) {
        // 2^63 is the first double past the int64 range.
        const bool exact = whole.value && real >= -9223372036854775808.0 && real < 9223372036854775808.0 &&
                           static_cast<long long>(real) == *whole.value;
        if (!exact) return std::nullopt;
    }
    return kit::Value(real);
}

// Twitter's refusal {"errors": [{"code": ..., "message": ...}, ...]}: its first error.
kit::Error refusalOf(const kit::Value& errors) {
    const kit::Value& first = errors[0];
    return {kRefusalDomain, static_cast<long>(first["code"].integerValue()), first["message"].stringValue()};
}

// One open container; holdsObject says an object was opened inside it, directly or within nested
// arrays, which the miscellaneous reader uses to find innermost objects.
struct Frame {
    kit::Value container;  // a Dict or an Array
    std::string key;       // the member being read, in a Dict
    bool holdsObject = false;
};

class Builder {
public:
    Builder(Reader reader, int requestType) : reader_(reader), requestType_(requestType) {}

    kit::Array records;
    std::optional<kit::Error> refusal;

    void add(kit::Value value) {
        if (stack_.empty()) return;  // a top-level scalar gives no record
        Frame& top = stack_.back();
        if (auto* dict = top.container.asDict()) {
            if (top.key == "created_at" && value.isString()) value = twitterTime(*value.asString());
            dict->set(top.key, std::move(value));
        } else {
            top.container.asArray()->push_back(std::move(value));
        }
    }
    bool openMap() {
        // Refusing past kMaxDepth makes the callback return 0, so yajl stops with an error.
        if (stack_.size() >= kMaxDepth) return false;
        if (!stack_.empty()) stack_.back().holdsObject |= true;
        stack_.push_back({kit::Dict{}, {}, false});
        return true;
    }
    void key(std::string name) { stack_.back().key = std::move(name); }
    void closeMap() {
        Frame frame = std::move(stack_.back());
        stack_.pop_back();
        if (stack_.empty() && frame.container.asDict()->contains("errors"))
            refusal = refusalOf(frame.container["errors"]);
        // Records takes the top-level object or each object directly inside a top-level array;
        // Miscellaneous takes every object holding no object. For [{"a":{"b":1}}] Records gives
        // the outer object with a nested, Miscellaneous only {"b":1}.
        const bool isRecord = reader_ == Reader::Records
                                  ? stack_.empty() || (stack_.size() == 1 && stack_.back().container.isArray())
                                  : !frame.holdsObject;
        if (isRecord) {
            kit::Dict record = *frame.container.asDict();
            record.set("source_api_request_type", requestType_);
            records.push_back(std::move(record));
        }
        add(std::move(frame.container));
    }
    bool openArray() {
        if (stack_.size() >= kMaxDepth) return false;
        stack_.push_back({kit::Array{}, {}, false});
        return true;
    }
    void closeArray() {
        Frame frame = std::move(stack_.back());
        stack_.pop_back();
        if (!stack_.empty()) stack_.back().holdsObject |= frame.holdsObject;
        add(std::move(frame.container));
    }

private:
    Reader reader_;
    int requestType_;
    std::vector<Frame> stack_;
};

Builder& builder(void* context) { return *static_cast<Builder*>(context); }
std::string text(const unsigned char* bytes, std::size_t length) {
    return {reinterpret_cast<const char*>(bytes), length};
}

// The slots follow yajl_callbacks' order; with the integer and double slots null and the number
// slot set, yajl hands every number's raw text to number().
const yajl_callbacks kCallbacks = {
    [](void* c) { return builder(c).add(nullptr), 1; },
    [](void* c, int b) { return builder(c).add(b != 0), 1; },
    nullptr,
    nullptr,
    [](void* c, const char* digits, std::size_t length) {
        auto value = number(std::string(digits, length));
        if (!value) return 0;
        builder(c).add(std::move(*value));
        return 1;
    },
    [](void* c, const unsigned char* s, std::size_t length) { return builder(c).add(decodeEntities(text(s, length))), 1; },
    [](void* c) { return int(builder(c).openMap()); },
    [](void* c, const unsigned char* s, std::size_t length) { return builder(c).key(text(s, length)), 1; },
    [](void* c) { return builder(c).closeMap(), 1; },
    [](void* c) { return int(builder(c).openArray()); },
    [](void* c) { return builder(c).closeArray(), 1; },
};

}  // namespace

Result read(std::string_view body, Reader reader, int requestType) {
    Builder built(reader, requestType);
    const std::unique_ptr<yajl_handle_t, decltype(&yajl_free)> handle(yajl_alloc(&kCallbacks, nullptr, &built),
                                                                      yajl_free);
    const auto* bytes = reinterpret_cast<const unsigned char*>(body.data());
    yajl_status status = yajl_parse(handle.get(), bytes, body.size());
    // yajl_complete_parse reports input that ends inside a value; it runs only when the first pass
    // succeeded.
    if (status == yajl_status_ok) status = yajl_complete_parse(handle.get());
    Result result;
    if (status != yajl_status_ok) {
        unsigned char* message = yajl_get_error(handle.get(), 0, bytes, body.size());
        result.error = kit::Error{kErrorDomain, 1, reinterpret_cast<const char*>(message)};
        yajl_free_error(handle.get(), message);
    }
    // Records and refusal are returned even alongside an error.
    result.records = std::move(built.records);
    result.refusal = std::move(built.refusal);
    return result;
}

}  // namespace twitter_json
