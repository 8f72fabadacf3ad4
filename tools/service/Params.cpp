/*
 * Reads typed values out of a request's parameter dictionary and turns each failure into a
 * BadParameter whose message names the parameter in words. Each reader first asks present()
 * whether a value is there and returns the fallback when it is not. Otherwise it checks type, then
 * form, then range, and refuses at the first check that fails. parameterName() supplies the words
 * for every refusal, and likePattern() escapes a keyword for a LIKE clause with ESCAPE '\\'.
 */
#include "Params.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "ui/TextUnits.h"

namespace service {

std::string parameterName(std::string_view key) {
    // Only exact matches count, so "urlscheme" finds its own entry and not that of "url"; keys not
    // listed fall through to underscores becoming spaces.
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"mailaddress", "mail address"}, {"urlscheme", "URL scheme"}, {"url", "URL"},
        {"sns_id", "account id"},        {"apns_token", "push token"},
    };
    for (const auto& [wire, name] : kNames)
        if (key == wire) return std::string(name);
    std::string name(key);
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

namespace {

// Every refusal reads "The <name> <what>.", e.g. key "user_id" with "is missing" gives "The user
// id is missing."
[[noreturn]] void refuse(std::string_view key, std::string_view what) {
    throw BadParameter("The " + parameterName(key) + " " + std::string(what) + ".");
}

// The parameter's value; nullptr when it is missing and a fallback stands in; refused when missing without one.
const kit::Value* present(const kit::Dict& params, std::string_view key, bool hasFallback) {
    const kit::Value& value = params[key];
    // A null value counts as missing, so it takes the fallback as well.
    if (!value.isNull()) return &value;
    if (!hasFallback) refuse(key, "is missing");
    return nullptr;
}

std::int64_t checked(std::string_view key, std::int64_t number, Range range) {
    // Both bounds are inclusive: with kLimitRange, 1 and 100 pass, while 0 and 101 are refused.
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
    if (!digits) refuse(key, "must be a number written in digits");
    std::int64_t number = 0;
    const char* end = digits->data() + digits->size();
    // from_chars takes an optional '-' but no '+' or spaces, and the whole text must be consumed:
    // "12" gives 12, while "12a", " 12" and a value past 64 bits are refused.
    const auto [stop, error] = std::from_chars(digits->data(), end, number);
    if (digits->empty() || error != std::errc() || stop != end) refuse(key, "must be a number written in digits");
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
    // A character is a unit of the phone's text (an emoji of the astral planes counts two); the
    // bytes are bounded first, as a character takes at most four.
    if (string->size() > 4 * maxLength || kit::utf16Length(*string) > maxLength)
        refuse(key, "can be at most " + std::to_string(maxLength) + " characters");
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
        // Each LIKE wildcard and the escape character itself get a backslash, so "50%_off" becomes
        // "%50\%\_off%".
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

}  // namespace service
