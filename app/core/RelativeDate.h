#pragma once
// How long ago a date of the service was, as the comment, feed and news rows show it: under an
// hour the whole minutes followed by the localized "minutes ago", under a day the whole hours
// followed by "hours ago", the number and the word joined with nothing between them; a date ahead
// of now (a clock running behind the service's) is 0 minutes ago. The rules that differ between
// those rows are parameters: what a day or more shows and what a text that does not parse shows.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Date.h"

struct RelativeDateRules {
    std::optional<std::string> dayPattern;  // from 24 h on: the date in this pattern; none: the text unchanged
    bool unparseableShowsText = true;       // a text that does not parse: itself, or nothing
};

// The detail screens' comment rows: the service's text from a day on and when it does not parse.
inline const RelativeDateRules kCommentDateRules{};
// The feed and news rows: "MM/dd" from a day on, nothing when it does not parse.
inline const RelativeDateRules kFeedDateRules{"MM/dd", false};
// The service's date text of the feed and news rows.
inline constexpr std::string_view kFeedDatePattern = "yyyy-MM-dd HH:mm:ss";

// `text` parsed with `pattern` in the device's locale and time zone, measured against `now`.
std::string relativeDateText(std::string_view text, std::string_view pattern, const RelativeDateRules& rules,
                             kit::Date now = kit::Date::now());
