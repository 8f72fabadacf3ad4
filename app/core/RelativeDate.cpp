/*
 * Turns a service date text into the rows' "ago" text, following the given rules.
 */
#include "core/RelativeDate.h"

#include <cmath>

#include "foundation/Bundle.h"
#include "foundation/DateFormatter.h"

std::string relativeDateText(std::string_view text, std::string_view pattern, const RelativeDateRules& rules,
                             kit::Date now) {
    const std::optional<kit::Date> date = kit::DateFormatter::parse(text, pattern);
    if (!date) return rules.unparseableShowsText ? std::string(text) : std::string();
    const double seconds = now.timeIntervalSinceDate(*date);
    const double minutes = seconds / 60;
    const auto& bundle = kit::Bundle::main();
    // Example: a date 90 seconds ahead gives -1.5 minutes, shown as 0 minutes ago.
    if (minutes < 0) return std::string("0").append(bundle.localizedString("minutes ago"));
    if (minutes < 60)
        return std::to_string(static_cast<long long>(std::trunc(seconds / 60))) + bundle.localizedString("minutes ago");
    if (minutes / 60 < 24)
        return std::to_string(static_cast<long long>(seconds / 3600)) + bundle.localizedString("hours ago");
    if (rules.dayPattern) return kit::DateFormatter::format(*date, *rules.dayPattern);
    return std::string(text);
}
