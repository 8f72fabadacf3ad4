/*
 * Implements Value's lenient and strict readers and Dict's sorted map. Each lenient reader
 * switches on the held type and sends text to a parser in the anonymous namespace: leadingInteger
 * and leadingReal read a leading number and ignore trailing junk, textBool looks only at the first
 * significant character, and realText prints reals. Out-of-range numbers saturate instead of
 * wrapping, and lookups of a missing member or on the wrong type return the shared Value::null()
 * rather than throwing.
 */
#include "foundation/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace kit {
namespace {

std::string_view skipSpace(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    return s;
}

// The leading decimal integer of a text, as the platform reads it: "12" → 12, "1.9" → 1,
// " -3x" → -3, junk → 0; out of range saturates.
std::int64_t leadingInteger(std::string_view s) {
    s = skipSpace(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    // A negative magnitude may reach one more than INT64_MAX, because INT64_MIN has no positive
    // counterpart.
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    for (char c : s) {
        if (c < '0' || c > '9') break;
        const auto digit = std::uint64_t(c - '0');
        // Checks before multiplying: for positive text with magnitude 922337203685477580 and digit
        // 8, (limit - 8) / 10 is 922337203685477579, so the value saturates to the limit instead
        // of overflowing.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    // A saturated negative magnitude cannot be negated as int64, so it maps straight to the
    // minimum.
    if (negative) return magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -std::int64_t(magnitude);
    return std::int64_t(magnitude);
}

// "12", "+12", "-12": the number; anything else, or a number beyond 64 bits: none.
std::optional<std::int64_t> wholeText(std::string_view s) {
    // std::from_chars takes no leading '+', so one is stripped here; "+-5" would then parse as -5,
    // so it is refused.
    if (s.starts_with('+')) {
        s.remove_prefix(1);
        if (s.starts_with('-')) return std::nullopt;
    }
    std::int64_t result = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), result);
    // Trailing characters or an out-of-range value both give none, so " 12" and "12a" are refused.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return result;
}

double leadingReal(std::string_view s) {
    s = skipSpace(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // As in wholeText, "+-" is not a number; here it reads as 0.
        if (!s.empty() && s.front() == '-') return 0;
    }
    double result = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), result, std::chars_format::general);
    // On a range error from_chars leaves result unset; a negative exponent means underflow, read
    // as 0, and otherwise the sign picks plus or minus HUGE_VAL.
    if (ec == std::errc::result_out_of_range) {  // overflow gives ±HUGE_VAL, underflow 0
        const std::string_view number(s.data(), static_cast<std::size_t>(ptr - s.data()));
        if (number.find("e-") != std::string_view::npos || number.find("E-") != std::string_view::npos) return 0;
        return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    // Unparsable text and parsed "inf" or "nan" both read as 0.
    return ec == std::errc() && std::isfinite(result) ? result : 0;
}

std::int64_t truncateReal(double d) {
    if (std::isnan(d)) return 0;
    // Reals at or beyond the int64 bounds saturate, since casting them to int64 would be
    // undefined.
    if (d >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

// "YES", "true", "1", "+05": true; "NO", "0", "", "0.5", junk: false.
bool textBool(std::string_view s) {
    s = skipSpace(s);
    // A sign and leading zeros are skipped, so "+05" is decided by '5' (true), "-0" by nothing
    // left (false) and "0.5" by '.' (false).
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    while (!s.empty() && s.front() == '0') s.remove_prefix(1);
    if (s.empty()) return false;
    char c = s.front();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::string realText(double d) {
    // Whole values below 1e15 print as integers, so 3.0 reads as "3"; others use to_chars'
    // shortest round-trip form.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return std::to_string(static_cast<std::int64_t>(d));
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

Data dataFromString(std::string_view text) { return Data(text.begin(), text.end()); }

std::string stringFromData(const Data& data) { return std::string(data.begin(), data.end()); }

Dict::Dict(std::initializer_list<std::pair<const std::string, Value>> entries) {
    // insert_or_assign makes a repeated key keep its last value.
    for (const auto& [key, value] : entries) map_.insert_or_assign(key, value);
}

const Value& Dict::operator[](std::string_view key) const {
    const Value* found = find(key);
    // A missing key returns the shared static null, so the returned reference stays valid after
    // the call.
    return found ? *found : Value::null();
}

const Value* Dict::find(std::string_view key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
}

bool Dict::contains(std::string_view key) const { return map_.find(key) != map_.end(); }

void Dict::set(std::string key, Value value) { map_.insert_or_assign(std::move(key), std::move(value)); }

bool Dict::erase(std::string_view key) {
    auto it = map_.find(key);
    if (it == map_.end()) return false;
    map_.erase(it);
    return true;
}

std::vector<std::string> Dict::keys() const {
    std::vector<std::string> result;
    result.reserve(map_.size());
    for (const auto& entry : map_) result.push_back(entry.first);
    return result;
}

bool Dict::operator==(const Dict& other) const { return map_ == other.map_; }

Value::Value(unsigned long long i) {
    // Values above INT64_MAX become a real, kept approximately instead of wrapping to a negative
    // integer.
    if (i > static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max()))
        v_ = static_cast<double>(i);
    else
        v_ = static_cast<std::int64_t>(i);
}

const Value& Value::null() {
    // One static null lets every lookup return a reference without allocating.
    static const Value nothing;
    return nothing;
}

std::shared_ptr<const Image> Value::asImage() const {
    auto image = std::get_if<std::shared_ptr<const Image>>(&v_);
    return image ? *image : nullptr;
}

std::int64_t Value::integerValue() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Type::Integer: return std::get<std::int64_t>(v_);
    case Type::Real: return truncateReal(std::get<double>(v_));
    case Type::String: return leadingInteger(std::get<std::string>(v_));
    default: return 0;
    }
}

std::optional<std::int64_t> Value::exactInteger() const {
    if (const auto* integer = std::get_if<std::int64_t>(&v_)) return *integer;
    if (const auto* text = std::get_if<std::string>(&v_)) return wholeText(*text);
    return std::nullopt;
}

std::optional<std::int64_t> Value::exactId() const {
    const auto number = exactInteger();
    return number && *number >= 0 ? number : std::nullopt;
}

double Value::doubleValue() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(v_));
    case Type::Real: return std::get<double>(v_);
    case Type::String: return leadingReal(std::get<std::string>(v_));
    default: return 0;
    }
}

bool Value::boolValue() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_);
    case Type::Integer: return std::get<std::int64_t>(v_) != 0;
    case Type::Real: return std::get<double>(v_) != 0;
    case Type::String: return textBool(std::get<std::string>(v_));
    default: return false;
    }
}

std::string Value::stringValue() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? "1" : "0";
    case Type::Integer: return std::to_string(std::get<std::int64_t>(v_));
    case Type::Real: return realText(std::get<double>(v_));
    case Type::String: return std::get<std::string>(v_);
    default: return {};
    }
}

const Value& Value::operator[](std::string_view key) const {
    const Dict* dict = asDict();
    return dict ? (*dict)[key] : null();
}

const Value& Value::operator[](std::size_t index) const {
    const Array* array = asArray();
    // An out-of-range index returns null instead of throwing.
    return array && index < array->size() ? (*array)[index] : null();
}

std::size_t Value::count() const {
    if (const Array* array = asArray()) return array->size();
    if (const Dict* dict = asDict()) return dict->size();
    return 0;
}

bool Value::operator==(const Value& other) const { return v_ == other.v_; }

}  // namespace kit
