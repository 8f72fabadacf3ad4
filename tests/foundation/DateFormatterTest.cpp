/*
 * Checks that DateFormatter writes a Date as text and reads it back by a pattern. The time zone
 * and locale are either set on the formatter or taken from the shared Device at each call.
 * Table-driven cases run patterns, zones and locales through stringFromDate and dateFromString,
 * and parsing must refuse any text that does not name exactly one real instant. The static format
 * and parse helpers must follow later Device changes on the same thread. setTimeZone must refuse
 * an unknown zone and keep the one already set.
 */
#include "foundation/DateFormatter.h"

#include <gtest/gtest.h>

#include "foundation/Device.h"
#include "support/SandboxFixture.h"

namespace {

using kit::Date;
using kit::DateFormatter;

class DateFormatterTest : public support::SandboxTest {};

const Date kNovember(1'700'000'000);  // 2023-11-14 22:13:20 UTC
const Date kJuly(1'372'636'800);      // 2013-07-01 00:00:00 UTC

TEST_F(DateFormatterTest, FormatsInTheGivenZoneAndLocale) {
    struct Case {
        const char* pattern;
        const char* zone;
        const char* locale;
        Date date;
        const char* expected;
    };
    // Tokyo is nine hours ahead of UTC, so 22:13 on the 14th reads as 07:13 on the 15th. New York
    // is five hours behind in November but four in July, so midnight on 1 July reads as 20:00 on
    // 30 June. Single letters drop zero padding, and ja_JP swaps in Japanese day and month names.
    const Case cases[] = {
        {"yyyy/MM/dd HH:mm", "UTC", "en_US", kNovember, "2023/11/14 22:13"},
        {"yyyy/MM/dd HH:mm", "Asia/Tokyo", "en_US", kNovember, "2023/11/15 07:13"},
        {"yyyyMMddHHmmss", "Asia/Tokyo", "en_US", kNovember, "20231115071320"},
        {"yyyy-MM-dd HH:mm:ss", "America/New_York", "en_US", kNovember, "2023-11-14 17:13:20"},
        {"yyyy-MM-dd HH:mm:ss", "America/New_York", "en_US", kJuly, "2013-06-30 20:00:00"},
        {"M/d H:mm", "Asia/Tokyo", "en_US", kJuly, "7/1 9:00"},
        {"EEE, d MMM yyyy", "UTC", "en_US", kNovember, "Tue, 14 Nov 2023"},
        {"EEE, d MMM yyyy", "UTC", "ja_JP", kNovember, "火, 14 11月 2023"},
        {"", "UTC", "en_US", kNovember, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.zone + " " + c.locale);
        DateFormatter formatter(c.pattern);
        ASSERT_TRUE(formatter.setTimeZone(c.zone));
        formatter.setLocale(c.locale);
        EXPECT_EQ(formatter.stringFromDate(c.date), c.expected);
    }
}

TEST_F(DateFormatterTest, ParsesStrictly) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* zone;
        std::optional<double> expected;
    };
    // 1'362'045'600 is 2013-02-28 10:00 UTC. The same wall time is nine hours earlier in Tokyo,
    // and five hours later in New York in February plus the five seconds read. The nullopt rows
    // cover an impossible date or hour, leftover or mismatched text, a byte that is no digit, and
    // empty text.
    const Case cases[] = {
        {"2013/02/28 10:00", "yyyy/MM/dd HH:mm", "UTC", 1'362'045'600},
        {"2013/02/28 10:00", "yyyy/MM/dd HH:mm", "Asia/Tokyo", 1'362'045'600 - 9 * 3600},
        {"20130228100000", "yyyyMMddHHmmss", "UTC", 1'362'045'600},
        {"2013-02-28 10:00:05", "yyyy-MM-dd HH:mm:ss", "America/New_York", 1'362'045'600 + 5 * 3600 + 5},
        {"2012/02/29 00:00", "yyyy/MM/dd HH:mm", "UTC", 1'330'473'600},
        {"2013/02/29 00:00", "yyyy/MM/dd HH:mm", "UTC", std::nullopt},
        {"2013/02/30 10:00", "yyyy/MM/dd HH:mm", "UTC", std::nullopt},
        {"2013/13/01 10:00", "yyyy/MM/dd HH:mm", "UTC", std::nullopt},
        {"2013/02/28 25:00", "yyyy/MM/dd HH:mm", "UTC", std::nullopt},
        {"2013/02/28 10:00 and more", "yyyy/MM/dd HH:mm", "UTC", std::nullopt},
        {"2013/03/10 02:30", "yyyy/MM/dd HH:mm", "America/New_York", std::nullopt},  // skipped by DST
        {"2013-02-28 10:00", "yyyy/MM/dd HH:mm", "UTC", std::nullopt},
        {"junk", "yyyy/MM/dd HH:mm", "UTC", std::nullopt},
        {"2013/02/28 10:0\xff", "yyyy/MM/dd HH:mm", "UTC", std::nullopt},
        {"", "yyyy/MM/dd HH:mm", "UTC", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.zone);
        DateFormatter formatter(c.pattern);
        formatter.setTimeZone(c.zone);
        const auto parsed = formatter.dateFromString(c.text);
        // Presence is compared first, so a missing result never reaches the dereference below.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->timeIntervalSince1970(), *c.expected);
        }
    }
}

TEST_F(DateFormatterTest, ParseReadsBackWhatFormatWrote) {
    // Each pattern writes seconds and each date falls on a whole second, so formatting then
    // parsing must give back the same Date in every zone, the epoch included.
    for (const char* zone : {"UTC", "Asia/Tokyo", "America/New_York", "Europe/London"}) {
        for (const char* pattern : {"yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmss", "EEE, d MMM yyyy HH:mm:ss"}) {
            SCOPED_TRACE(std::string(zone) + " " + pattern);
            DateFormatter formatter(pattern);
            formatter.setTimeZone(zone);
            for (Date date : {kNovember, kJuly, Date(0)}) {
                EXPECT_EQ(formatter.dateFromString(formatter.stringFromDate(date)), date);
            }
        }
    }
}

TEST_F(DateFormatterTest, FollowsTheDeviceUnlessOverridden) {
    auto& device = kit::Device::current();
    DateFormatter formatter("yyyy/MM/dd HH:mm EEE");
    EXPECT_EQ(formatter.stringFromDate(kNovember), "2023/11/14 22:13 Tue");

    // Device changes show on the formatter's next call. In Tokyo, kNovember falls on Wednesday the
    // 15th, named in Japanese from the language alone with no country.
    device.timeZone = "Asia/Tokyo";
    device.localeLanguage = "ja";
    device.localeCountry = "";
    EXPECT_EQ(formatter.stringFromDate(kNovember), "2023/11/15 07:13 水");
    EXPECT_EQ(DateFormatter::format(kNovember, "HH:mm"), "07:13");
    // The pattern has no seconds, so the result is 07:13:00 Tokyo time, which is 22:13:00 UTC,
    // twenty seconds before kNovember.
    EXPECT_EQ(DateFormatter::parse("2023/11/15 07:13", "yyyy/MM/dd HH:mm"), Date(1'699'999'980));

    formatter.setTimeZone("UTC");
    formatter.setLocale("en_US");
    EXPECT_EQ(formatter.stringFromDate(kNovember), "2023/11/14 22:13 Tue");
    // An empty zone goes back to the device's Tokyo zone, while the en_US locale set above stays,
    // so the day reads "Wed".
    formatter.setTimeZone("");
    EXPECT_EQ(formatter.stringFromDate(kNovember), "2023/11/15 07:13 Wed");
}

TEST_F(DateFormatterTest, OneOffConversionsFollowTheDevicesZoneAndLocaleOnTheSameThread) {
    // The first conversion builds the thread's formatter of the pattern; each later one must see the
    // device as it is by then.
    auto& device = kit::Device::current();
    const char* pattern = "yyyy/MM/dd HH:mm EEE";
    EXPECT_EQ(DateFormatter::format(kNovember, pattern), "2023/11/14 22:13 Tue");
    // The pattern lacks seconds, so parsing lands twenty seconds before kNovember's 22:13:20.
    EXPECT_EQ(DateFormatter::parse("2023/11/14 22:13 Tue", pattern), kNovember.addingTimeInterval(-20));

    device.timeZone = "Asia/Tokyo";
    EXPECT_EQ(DateFormatter::format(kNovember, pattern), "2023/11/15 07:13 Wed");
    EXPECT_EQ(DateFormatter::parse("2023/11/15 07:13 Wed", pattern), kNovember.addingTimeInterval(-20));

    device.localeLanguage = "ja";
    device.localeCountry = "JP";
    EXPECT_EQ(DateFormatter::format(kNovember, pattern), "2023/11/15 07:13 水");
    EXPECT_EQ(DateFormatter::parse("2023/11/15 07:13 水", pattern), kNovember.addingTimeInterval(-20));

    device.timeZone = "America/New_York";
    device.localeLanguage = "en";
    device.localeCountry = "US";
    // New York is five hours behind UTC in November, so this gives 17:13 on the 14th, with English
    // names again.
    EXPECT_EQ(DateFormatter::format(kNovember, pattern), "2023/11/14 17:13 Tue");
}

TEST_F(DateFormatterTest, UnknownZoneIsRefusedAndKeepsTheZoneSet) {
    DateFormatter formatter("HH:mm");
    ASSERT_TRUE(formatter.setTimeZone("Asia/Tokyo"));
    // The refused zone leaves Tokyo in place, so 07:13 is still written.
    EXPECT_FALSE(formatter.setTimeZone("Mars/Olympus_Mons"));
    EXPECT_EQ(formatter.stringFromDate(kNovember), "07:13");
}

}  // namespace
