#include "Params.h"

#include <charconv>

namespace service {
namespace {

[[noreturn]] void refuse(std::string_view key, std::string_view what) {
    throw BadParameter("The parameter \"" + std::string(key) + "\" " + std::string(what) + ".");
}

// The parameter's value; nullptr when it is missing and a fallback stands in; refused when missing without one.
const kit::Value* present(const kit::Dict& params, std::string_view key, bool hasFallback) {
    const kit::Value& value = params[key];
    if (!value.isNull()) return &value;
    if (!hasFallback) refuse(key, "is missing");
    return nullptr;
}

std::int64_t checked(std::string_view key, std::int64_t number, Range range) {
    if (number < range.min || number > range.max)
        refuse(key, "must lie between " + std::to_string(range.min) + " and " + std::to_string(range.max));
    return number;
}

}  // namespace

std::int64_t decimalText(const kit::Dict& params, std::string_view key, Range range,
                         std::optional<std::int64_t> fallback) {
    const kit::Value* value = present(params, key, fallback.has_value());
    if (!value) return *fallback;
    const std::string* digits = value->asString();
    if (!digits) refuse(key, "must be decimal text");
    std::int64_t number = 0;
    const char* end = digits->data() + digits->size();
    const auto [stop, error] = std::from_chars(digits->data(), end, number);
    if (digits->empty() || error != std::errc() || stop != end) refuse(key, "must be decimal text");
    return checked(key, number, range);
}

std::int64_t jsonInteger(const kit::Dict& params, std::string_view key, Range range,
                         std::optional<std::int64_t> fallback) {
    const kit::Value* value = present(params, key, fallback.has_value());
    if (!value) return *fallback;
    if (!value->isInteger()) refuse(key, "must be a whole number");
    return checked(key, value->integerValue(), range);
}

std::string text(const kit::Dict& params, std::string_view key, std::size_t maxLength,
                 std::optional<std::string> fallback) {
    const kit::Value* value = present(params, key, fallback.has_value());
    if (!value) return *fallback;
    const std::string* string = value->asString();
    if (!string) refuse(key, "must be text");
    if (string->size() > maxLength) refuse(key, "is longer than " + std::to_string(maxLength) + " bytes");
    return *string;
}

bool flagText(const kit::Dict& params, std::string_view key, std::optional<bool> fallback) {
    const kit::Value* value = present(params, key, fallback.has_value());
    if (!value) return *fallback;
    const std::string* string = value->asString();
    if (!string || (*string != "0" && *string != "1")) refuse(key, "must be \"0\" or \"1\"");
    return *string == "1";
}

std::string likePattern(std::string_view keyword) {
    std::string pattern = "%";
    for (char c : keyword) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

}  // namespace service
