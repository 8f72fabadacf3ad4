#pragma once
// Dates to text and back with ICU patterns ("yyyy/MM/dd HH:mm", "yyyyMMddHHmmss"), in the
// device's locale and time zone unless set otherwise; the device's are read at each use. Parsing
// is strict: the whole text must match the pattern and name a real moment in the zone, so
// "2013/02/30 10:00", a wall time skipped by daylight saving, trailing text or junk give nothing.
// Should ICU fail to build a formatter, formatting gives "" and parsing nothing. One formatter
// serves one thread at a time.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Date.h"

namespace kit {

class DateFormatter {
public:
    explicit DateFormatter(std::string pattern = {});
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;
    ~DateFormatter();

    void setDateFormat(std::string pattern);
    // An IANA name ("Asia/Tokyo"), or empty for the device's. An unknown name returns false and
    // leaves the zone as it was.
    bool setTimeZone(std::string name);
    // A locale identifier ("en_US", "ja_JP"), or empty for the device's.
    void setLocale(std::string identifier);

    std::string stringFromDate(Date date) const;
    std::optional<Date> dateFromString(std::string_view text) const;

    // One-off conversions in the device's locale and time zone.
    static std::string format(Date date, std::string_view pattern);
    static std::optional<Date> parse(std::string_view text, std::string_view pattern);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kit
