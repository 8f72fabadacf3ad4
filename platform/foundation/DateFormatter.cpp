/*
 * Wraps an ICU SimpleDateFormat behind a pimpl that keeps the pattern, zone and locale as text and
 * builds the ICU object lazily at the first conversion. formatter() rebuilds whenever the pattern
 * or the effective zone and locale, the device's when unset, differ from those of the last build,
 * so a device change is seen at the next conversion. Conversions pass through milliseconds; the
 * static format and parse reuse a per-thread cache of formatters keyed by pattern.
 */
#include "foundation/DateFormatter.h"

#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <unordered_map>

#include "foundation/Device.h"

namespace kit {
namespace {

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// "en" and "US" give "en_US"; an empty country gives the language alone.
std::string deviceLocale() {
    const Device& device = Device::current();
    return device.localeCountry.empty() ? device.localeLanguage
                                        : device.localeLanguage + "_" + device.localeCountry;
}

}  // namespace

struct DateFormatter::Impl {
    std::string pattern;
    std::string timeZone;  // empty: the device's
    std::string locale;    // empty: the device's

    // The ICU formatter for the settings it was built from, rebuilt when they change.
    std::string builtFor;
    std::unique_ptr<icu::SimpleDateFormat> icuFormat;

    icu::SimpleDateFormat* formatter() {
        const std::string zone = timeZone.empty() ? Device::current().timeZone : timeZone;
        const std::string localeId = locale.empty() ? deviceLocale() : locale;
        // The three effective settings joined by newlines form one key, so a change to any of them
        // causes a rebuild.
        std::string key = pattern + '\n' + zone + '\n' + localeId;
        if (key != builtFor) {
            // The key is stored before building, so a failed build is not retried, and formatter()
            // keeps returning null until a setting changes.
            builtFor = std::move(key);
            UErrorCode status = U_ZERO_ERROR;
            icuFormat = std::make_unique<icu::SimpleDateFormat>(unicode(pattern),
                                                                icu::Locale(localeId.c_str()), status);
            if (U_FAILURE(status)) {
                icuFormat.reset();
            } else {
                icuFormat->adoptTimeZone(icu::TimeZone::createTimeZone(unicode(zone)));
                // Non-lenient parsing rejects dates such as February 30 instead of rolling them
                // over into March.
                icuFormat->setLenient(false);
            }
        }
        return icuFormat.get();
    }
};

DateFormatter::DateFormatter(std::string pattern) : impl_(std::make_unique<Impl>()) {
    impl_->pattern = std::move(pattern);
}

DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;
DateFormatter::~DateFormatter() = default;

void DateFormatter::setDateFormat(std::string pattern) { impl_->pattern = std::move(pattern); }

bool DateFormatter::setTimeZone(std::string name) {
    if (!name.empty()) {
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(unicode(name)));
        // ICU returns its unknown-zone object, not null, for a name it does not know; comparing
        // with that object catches a bad name while the stored zone stays untouched.
        if (*zone == icu::TimeZone::getUnknown()) return false;
    }
    impl_->timeZone = std::move(name);
    return true;
}

void DateFormatter::setLocale(std::string identifier) { impl_->locale = std::move(identifier); }

std::string DateFormatter::stringFromDate(Date date) const {
    icu::SimpleDateFormat* formatter = impl_->formatter();
    if (!formatter) return {};
    icu::UnicodeString text;
    // ICU works in milliseconds since 1970, so seconds are scaled by 1000 here and scaled back in
    // dateFromString.
    formatter->format(date.timeIntervalSince1970() * 1000.0, text);
    std::string utf8;
    return text.toUTF8String(utf8);
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const {
    icu::SimpleDateFormat* formatter = impl_->formatter();
    if (!formatter) return std::nullopt;
    const icu::UnicodeString input = unicode(text);
    icu::ParsePosition position(0);
    const UDate parsed = formatter->parse(input, position);
    // Both checks are needed: a parse error gives nothing, and so does a parse that stops before
    // the end, such as "2013/02/03 10:00x".
    if (position.getErrorIndex() != -1 || position.getIndex() != input.length()) return std::nullopt;
    return Date(parsed / 1000.0);
}

namespace {

// The formatter of a pattern's one-off conversions on this thread: building ICU's costs far more
// than a conversion. It still follows the device's locale and zone.
const DateFormatter& oneOff(std::string_view pattern) {
    constexpr std::size_t kMostPatterns = 32;  // patterns come from the code: a bound all the same
    thread_local std::unordered_map<std::string, DateFormatter> formatters;
    auto found = formatters.find(std::string(pattern));
    if (found == formatters.end()) {
        // Once a thread holds 32 patterns the whole cache is dropped, not one entry; format and
        // parse use the returned reference at once, before a later call could clear it.
        if (formatters.size() >= kMostPatterns) formatters.clear();
        found = formatters.emplace(std::string(pattern), DateFormatter(std::string(pattern))).first;
    }
    return found->second;
}

}  // namespace

std::string DateFormatter::format(Date date, std::string_view pattern) { return oneOff(pattern).stringFromDate(date); }

std::optional<Date> DateFormatter::parse(std::string_view text, std::string_view pattern) {
    return oneOff(pattern).dateFromString(text);
}

}  // namespace kit
