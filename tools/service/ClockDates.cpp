/*
 * Gives the service's relative dates: an SQL seconds-between expression, and a date text counted
 * back from now.
 */
#include "ClockDates.h"

#include "foundation/Date.h"
#include "foundation/DateFormatter.h"

namespace service {

std::string ageSQL(std::string_view column, std::string_view newest) {
    // The julianday difference in days, times 86400 and rounded: 1.5 days gives 129600.
    return "CAST(ROUND((julianday(" + std::string(newest) + ") - julianday(" + std::string(column) +
           ")) * 86400) AS INTEGER)";
}

std::string dateBeforeNow(double seconds) {
    return kit::DateFormatter::format(kit::Date(kit::Date::now().timeIntervalSince1970() - seconds),
                                      "yyyy-MM-dd HH:mm:ss");
}

}  // namespace service
