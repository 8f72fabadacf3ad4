#include "TCWeiBoSDK/RelayModule/WordCount.h"

#include <unicode/regex.h>

#include <memory>
#include <vector>

#include "ui/TextUnits.h"

namespace tcwb_words {
namespace {

constexpr const char* kAddressPattern =
    "((news|telnet|nttp|file|http|ftp|https)://){1}(([-A-Za-z0-9]+(\\.[-A-Za-z0-9]+)*(\\.[-A-Za-z]{2,5}))|"
    "([0-9]{1,3}(\\.[0-9]{1,3}){3}))(:[0-9]*)?(/[-A-Za-z0-9_\\$\\.\\+\\!\\*\\(\\),;:@&=\\?/~\\#\\%]*)*";
constexpr std::string_view kAddressStandIn = "aaaaaaaaaaaa";

const icu::RegexPattern* addressPattern() {
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        std::unique_ptr<icu::RegexPattern> compiled(
            icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(kAddressPattern), parseError, status));
        return U_SUCCESS(status) ? std::move(compiled) : nullptr;
    }();
    return pattern.get();
}

// The addresses in `text`, left to right, without overlap.
std::vector<std::string> addresses(std::string_view text) {
    std::vector<std::string> found;
    if (text.find("://") == std::string_view::npos) return found;  // no match can start without one
    const icu::RegexPattern* pattern = addressPattern();
    if (!pattern) return found;
    thread_local std::unique_ptr<icu::RegexMatcher> matcher;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    if (!matcher) {
        matcher.reset(pattern->matcher(input, status));
        if (U_FAILURE(status)) {
            matcher.reset();
            return found;
        }
    } else {
        matcher->reset(input);
    }
    while (matcher->find(status) && U_SUCCESS(status)) {
        std::string match;
        matcher->group(status).toUTF8String(match);
        if (!match.empty()) found.push_back(std::move(match));
    }
    matcher->reset(icu::UnicodeString());  // drops its hold on `input`
    return found;
}

char lowerASCII(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Every occurrence of the ASCII text `needle` in `text`, regardless of case, replaced by `by`.
void replaceIgnoringCase(std::string& text, std::string_view needle, std::string_view by) {
    std::size_t at = 0;
    while (at + needle.size() <= text.size()) {
        bool same = true;
        for (std::size_t i = 0; i < needle.size() && same; ++i) same = lowerASCII(text[at + i]) == lowerASCII(needle[i]);
        if (!same) {
            ++at;
            continue;
        }
        text.replace(at, needle.size(), by);
        at += by.size();
    }
}

int stepUnits(unsigned char byte) { return byte >= 0x80 ? 2 : 1; }
std::size_t stepBytes(unsigned char byte) { return byte >= 0x80 ? 3 : 1; }

}  // namespace

int calcStrWordCount(std::string_view text) {
    std::string copy(text);
    for (const std::string& address : addresses(text)) replaceIgnoringCase(copy, address, kAddressStandIn);
    long units = 0;
    for (std::size_t at = 0; at < copy.size();) {
        const auto byte = static_cast<unsigned char>(copy[at]);
        units += stepUnits(byte);
        at += stepBytes(byte);
    }
    return static_cast<int>((units + 1) / 2);
}

std::string leadingUnits(std::string_view text, std::size_t units) {
    std::size_t taken = 0;
    for (const kit::CodePoint& c : kit::decodeUTF8(text)) {
        const std::size_t width = c.value > 0xFFFF ? 2 : 1;
        if (taken + width > units) return std::string(text.substr(0, c.offset));
        taken += width;
    }
    return std::string(text);
}

std::optional<std::string> getSubString(const std::optional<std::string>& text, int count) {
    if (!text) return std::nullopt;
    if (kit::utf16Length(*text) < 2) return text;
    const long budget = 2L * count;
    long units = 0;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text->size();) {
        const auto byte = static_cast<unsigned char>((*text)[at]);
        if (units + stepUnits(byte) > budget) break;
        units += stepUnits(byte);
        at += stepBytes(byte);
        ++characters;
    }
    return leadingUnits(*text, characters);
}

}  // namespace tcwb_words
