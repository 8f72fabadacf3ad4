#include <gtest/gtest.h>

#include "core/RelativeDate.h"
#include "foundation/DateFormatter.h"
#include "foundation/Device.h"
#include "support/SandboxFixture.h"

namespace {

using RelativeDate = support::SandboxTest;

constexpr double kNow = 1'700'000'010;  // 2023/11/14 22:13:30 UTC

std::string dateBefore(double seconds) {
    return kit::DateFormatter::format(kit::Date(kNow - seconds), "yyyy/MM/dd HH:mm");
}

// The service's dates are whole minutes and "now" is 30 s past one, so each elapsed time ends in 30 s.
TEST_F(RelativeDate, ReadsMinutesHoursAndTheRulesOfEachRow) {
    kit::Device::current().timeZone = "Asia/Tokyo";
    const RelativeDateRules& feed = kFeedDateRules;
    const struct {
        const char* name;
        std::string text;
        std::string comment;  // the detail screens' rules
        std::string news;     // the feed and news rows' rules
    } cases[] = {
        {"90 s", dateBefore(90), "1minutes ago", "1minutes ago"},
        {"59:30", dateBefore(59 * 60 + 30), "59minutes ago", "59minutes ago"},
        {"60:30", dateBefore(60 * 60 + 30), "1hours ago", "1hours ago"},
        {"23:59:30", dateBefore(23 * 3600 + 59 * 60 + 30), "23hours ago", "23hours ago"},
        {"2 days", dateBefore(2 * 86400), dateBefore(2 * 86400), "11/13"},
        {"2:30 ahead", dateBefore(-150), "0minutes ago", "0minutes ago"},
        {"no date", "yesterday", "yesterday", ""},
        {"another format", "2023-11-14 22:00:00", "2023-11-14 22:00:00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(relativeDateText(c.text, "yyyy/MM/dd HH:mm", kCommentDateRules, kit::Date(kNow)), c.comment);
        EXPECT_EQ(relativeDateText(c.text, "yyyy/MM/dd HH:mm", feed, kit::Date(kNow)), c.news);
    }
}

}  // namespace

// The feed and news rows read the service's seconds: the limits of each unit, a day, dates ahead.
TEST_F(RelativeDate, FeedRowsCountWholeUnitsFromTheServicesSeconds) {
    kit::Device::current().timeZone = "Asia/Tokyo";
    auto before = [](double seconds) {
        return kit::DateFormatter::format(kit::Date(kNow - seconds), std::string(kFeedDatePattern));
    };
    const struct {
        double seconds;
        std::string shown;
    } cases[] = {
        {59, "0minutes ago"},   {3599, "59minutes ago"},     {3600, "1hours ago"}, {86399, "23hours ago"},
        {86400, "11/14"},       {-30, "0minutes ago"},       {-600, "0minutes ago"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(relativeDateText(before(c.seconds), kFeedDatePattern, kFeedDateRules, kit::Date(kNow)), c.shown)
            << c.seconds;
    EXPECT_EQ(relativeDateText("2023-11-14", kFeedDatePattern, kFeedDateRules, kit::Date(kNow)), "");
}
