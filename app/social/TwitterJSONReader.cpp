#include "social/TwitterJSONReader.h"

#include <yajl/yajl_parse.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace twitter_json {

namespace {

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
    const char* end = strptime(text.c_str(), "%a %b %d %H:%M:%S %z %Y", &tm);
    if (!end || *end != '\0') return text;
    const long offset = tm.tm_gmtoff;  // timegm resets it
    return static_cast<std::int64_t>(timegm(&tm) - offset);
}

// A number's text as its value: an integer unless the text holds "." (an exponent without one
// must still give a whole number within 64 bits), else a finite real; nothing when it cannot be
// read exactly so.
std::optional<kit::Value> number(const std::string& digits) {
    const bool hasExponent = digits.find_first_of("eE") != std::string::npos;
    if (digits.find('.') == std::string::npos && !hasExponent) {
        std::int64_t integer = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), integer);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        return kit::Value(static_cast<long long>(integer));
    }
    errno = 0;
    char* end = nullptr;
    const double real = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size() || !std::isfinite(real) || (errno == ERANGE && real != 0))
        return std::nullopt;
    if (digits.find('.') != std::string::npos) return kit::Value(real);
    // 2^63 is the first double past the int64 range.
    if (real != std::trunc(real) || real < -9223372036854775808.0 || real >= 9223372036854775808.0)
        return std::nullopt;
    return kit::Value(static_cast<long long>(real));
}

struct Frame {
    kit::Value container;  // a Dict or an Array
    std::string key;       // the member being read, in a Dict
    bool holdsObject = false;
};

class Builder {
public:
    Builder(Reader reader, int requestType) : reader_(reader), requestType_(requestType) {}

    kit::Array records;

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
        if (stack_.size() >= kMaxDepth) return false;
        if (!stack_.empty()) stack_.back().holdsObject |= true;
        stack_.push_back({kit::Dict{}, {}, false});
        return true;
    }
    void key(std::string name) { stack_.back().key = std::move(name); }
    void closeMap() {
        Frame frame = std::move(stack_.back());
        stack_.pop_back();
        const bool isRecord = reader_ == Reader::Records
                                  ? stack_.empty() || (stack_.size() == 1 && stack_.back().container.isArray())
                                  : !frame.holdsObject;
        if (isRecord) {
            kit::Dict record = *frame.container.asDict();
            record.set("source_api_request_type", requestType_);
            records.push_back(std::move(record));
        }
        if (reader_ == Reader::Records) add(std::move(frame.container));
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
    if (status == yajl_status_ok) status = yajl_complete_parse(handle.get());
    Result result;
    if (status != yajl_status_ok) {
        unsigned char* message = yajl_get_error(handle.get(), 0, bytes, body.size());
        result.error = kit::Error{kErrorDomain, 1, reinterpret_cast<const char*>(message)};
        yajl_free_error(handle.get(), message);
    }
    result.records = std::move(built.records);
    return result;
}

}  // namespace twitter_json
