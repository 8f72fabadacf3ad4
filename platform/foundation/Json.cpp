/*
 * Converts JSON text to Values through nlohmann's SAX parser, and Values back to text through a
 * nlohmann tree. parse can first rewrite raw control bytes inside strings, then refuses any NUL
 * byte, then feeds the bytes to a Builder whose callbacks assemble the Value on a stack of open
 * containers. Every refusal and every parser exception turns into the same error Value. write maps
 * the Value through toJson and dumps it, either compact or indented by two spaces.
 */
#include "foundation/Json.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace kit::json {
namespace {

using nlohmann::json;

// Builds a Value straight from the parser's events, with an explicit stack of open containers so
// that nesting costs no recursion; refuses a container past kMaxDepth.
class Builder {
public:
    Builder(bool allowFragments, bool uniqueNames) : allowFragments_(allowFragments), uniqueNames_(uniqueNames) {}

    // Each callback returns false to stop nlohmann's SAX parse, which makes sax_parse return
    // false; binary input and parse errors always do.
    bool null() { return put(Value()); }
    bool boolean(bool b) { return put(Value(b)); }
    bool number_integer(json::number_integer_t i) { return put(Value(static_cast<long long>(i))); }
    // Non-negative integers arrive here; up to 9223372036854775807 they stay integers, while
    // 9223372036854775808 becomes the real 9.223372036854776e18.
    bool number_unsigned(json::number_unsigned_t u) {
        if (u <= static_cast<json::number_unsigned_t>(std::numeric_limits<long long>::max()))
            return put(Value(static_cast<long long>(u)));
        return put(Value(static_cast<double>(u)));
    }
    bool number_float(json::number_float_t d, const json::string_t&) { return put(Value(d)); }
    bool string(json::string_t& s) { return put(Value(std::move(s))); }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(Value(Dict{})); }
    // The key is checked against the object on top of the stack and held in its Open until the
    // member's value arrives through put.
    bool key(json::string_t& k) {
        if (uniqueNames_ && open_.back().container.asDict()->contains(k)) return false;
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Value(Array{})); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

    Value take() { return std::move(root_); }

private:
    // An unfinished container, with the key awaiting its value when it is an object.
    struct Open {
        Value container;
        std::string key;
    };

    bool open(Value container) {
        // With 512 containers open, a 513th nested one stops the parse.
        if (open_.size() >= static_cast<std::size_t>(kMaxDepth)) return false;
        open_.push_back({std::move(container), {}});
        return true;
    }

    // A finished container is popped first and then put into its parent, or it becomes the root
    // when no container remains.
    bool close() {
        Value done = std::move(open_.back().container);
        open_.pop_back();
        return put(std::move(done));
    }

    bool put(Value v) {
        if (open_.empty()) {
            // Without fragments, a scalar at the top level, such as the text 5, is refused.
            if (!allowFragments_ && !v.isArray() && !v.isDict()) return false;
            root_ = std::move(v);
            return true;
        }
        Open& top = open_.back();
        if (Array* array = top.container.asArray()) {
            array->push_back(std::move(v));
        } else {
            top.container.asDict()->set(std::move(top.key), std::move(v));
        }
        return true;
    }

    bool allowFragments_;
    bool uniqueNames_;
    std::vector<Open> open_;
    Value root_;
};

// The text as strict JSON: control bytes raw inside texts become \u escapes of themselves; nothing
// else changes.
std::string escapeRawControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inText = false, escaped = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (inText && !escaped && byte < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
            continue;
        }
        if (inText && escaped) {
            escaped = false;
        } else if (c == '\\' && inText) {
            escaped = true;
        } else if (c == '"') {
            inText = !inText;
        }
        out += c;
    }
    return out;
}

Value parseError() {
    return Value(Error{kErrorDomain, kErrorCode,
                       "The operation couldn\u2019t be completed. (Cocoa error 3840.)"});
}

std::string base64(const Data& data) {
    constexpr std::size_t kChunk = 3 * 4096;  // a multiple of 3, so chunks join without padding
    std::string out;
    // For 5 bytes this reserves (5+2)/3*4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    // EVP_EncodeBlock writes a NUL after the 16384 characters of a full chunk, hence the extra
    // byte; only the length it reports is appended.
    unsigned char buffer[kChunk / 3 * 4 + 1];
    for (std::size_t at = 0; at < data.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, data.size() - at);
        const int written = EVP_EncodeBlock(buffer, data.data() + at, static_cast<int>(n));
        out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
    }
    return out;
}

json toJson(const Value& value) {
    switch (value.type()) {
    case Value::Type::Bool: return value.boolValue();
    case Value::Type::Integer: return value.integerValue();
    case Value::Type::Real: return value.doubleValue();
    case Value::Type::String: return *value.asString();
    case Value::Type::Data: return base64(*value.asData());
    case Value::Type::Date: return value.asDate()->timeIntervalSince1970();
    case Value::Type::Array: {
        json array = json::array();
        for (const Value& member : *value.asArray()) array.push_back(toJson(member));
        return array;
    }
    case Value::Type::Dict: {
        json object = json::object();
        for (const auto& [key, member] : *value.asDict()) object[key] = toJson(member);
        return object;
    }
    case Value::Type::Null:
    case Value::Type::Image:
    case Value::Type::Error: return nullptr;
    }
    return nullptr;
}

}  // namespace

Value parse(std::string_view bytes, Grammar grammar) {
    // A raw control byte inside a text, NUL included, is escaped first where the grammar allows it.
    std::string escaped;
    // escaped owns the rewritten text, so it must outlive every later use of bytes, which now
    // views it.
    if (grammar.rawControls) bytes = escaped = escapeRawControls(bytes);
    // nlohmann reads a NUL byte as the end of input; in JSON text it is never valid anywhere else.
    if (bytes.find('\0') != std::string_view::npos) return parseError();
    Builder builder(grammar.fragments, grammar.uniqueNames);
    try {
        // sax_parse may throw as well as return false; both give the same error Value.
        if (!json::sax_parse(bytes.begin(), bytes.end(), &builder)) return parseError();
    } catch (const json::exception&) {
        return parseError();
    }
    return builder.take();
}

std::string write(const Value& value, bool pretty) {
    // Text that is not UTF-8 is written with U+FFFD in place of the bad bytes rather than refused.
    return toJson(value).dump(pretty ? 2 : -1, ' ', false, json::error_handler_t::replace);
}

}  // namespace kit::json
