#pragma once
// The sample dates are fixed, but the feed and the news show how long ago something happened: their
// routes date each entry by its age relative to the newest one, counted back from the service's clock.
#include <string>
#include <string_view>

namespace service {

// The SQL expression of the seconds by which the date column `column` precedes the newest value
// `newest` (another SQL expression), both texts "YYYY-MM-DD HH:MM:SS".
std::string ageSQL(std::string_view column, std::string_view newest);

// "yyyy-MM-dd HH:mm:ss" in the device's time zone, `seconds` before the service's clock.
std::string dateBeforeNow(double seconds);

}  // namespace service
