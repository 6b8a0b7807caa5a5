/*
 * Checks the date-time type's ISO text in both directions: fromFields and parse build values,
 * toIsoString writes them, and parsing written text gives back an equal value. Input with a zone
 * is moved to UTC and marked, so its text ends in Z, while input without one stays local. parse
 * returns an empty optional for text that is not a date, or whose UTC time falls outside the years
 * 0000 to 9999.
 */
#include <gtest/gtest.h>

#include "models/datetime.h"

namespace kestrova {
namespace {

TEST(DateTime, WritesMillisecondsAndMicrosecondsOnlyWhenNotZero) {
    // Six fraction digits are written only when the microseconds are not whole milliseconds:
    // 120000 gives .120 and 120345 gives .120345.
    EXPECT_EQ(DateTime::fromFields(2024, 3, 5, 7, 8, 9, 120000).toIsoString(),
              "2024-03-05T07:08:09.120");
    EXPECT_EQ(DateTime::fromFields(2024, 3, 5, 7, 8, 9, 120345).toIsoString(),
              "2024-03-05T07:08:09.120345");
    // The eighth argument marks the value as UTC, as the trailing Z shows; one microsecond is
    // written as .000001.
    EXPECT_EQ(DateTime::fromFields(1999, 12, 31, 23, 59, 59, 1, true).toIsoString(),
              "1999-12-31T23:59:59.000001Z");
}

TEST(DateTime, ParsesTheIsoFormsAndConvertsZonesToUtc) {
    struct Case {
        const char* text;
        const char* written;
    };
    // A seventh fraction digit is dropped, not rounded, so .1234567 reads as .123456. The offset
    // is taken away to reach UTC: 23:30 at -01:30 is 01:00 on the next day.
    const Case cases[] = {
        {"2024-03-05T07:08:09.120", "2024-03-05T07:08:09.120"},
        {"2024-03-05T07:08:09.123456", "2024-03-05T07:08:09.123456"},
        {"2024-03-05T07:08:09.1234567", "2024-03-05T07:08:09.123456"},
        {"2024-03-05", "2024-03-05T00:00:00.000"},
        {"20240305T0708", "2024-03-05T07:08:00.000"},
        {"2024-03-05 07:08", "2024-03-05T07:08:00.000"},
        {"2024-03-05T07", "2024-03-05T07:00:00.000"},
        {"2024-03-05T07:08:09Z", "2024-03-05T07:08:09.000Z"},
        {"2024-03-05T07:08:09.5+02:00", "2024-03-05T05:08:09.500Z"},
        {"2024-03-05T23:30:00-0130", "2024-03-06T01:00:00.000Z"},
        {"2024-02-29T00:00:00", "2024-02-29T00:00:00.000"},
    };
    for (const Case& c : cases) {
        const auto parsed = DateTime::parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->toIsoString(), c.written) << c.text;
    }
}

TEST(DateTime, RefusesTextsThatAreNotDates) {
    // Each of the last two moves across a year boundary once it is in UTC. 00:30 at +01:00 is
    // 23:30 in year -1, and 23:30 at -01:00 is 00:30 in year 10000.
    for (const char* text : {"", "yesterday", "2024-13-01", "2023-02-29", "2024-03-05T25:00",
                             "2024-03-05T07:61", "2024-3-5", "2024-03-05T07:08:09.",
                             "2024-03-05T07:0809", "2024-03-05X", "2024-03-05T07:08:09+2",
                             // in UTC, a time outside the four-digit years
                             "0000-01-01T00:30+01:00", "9999-12-31T23:30-01:00"}) {
        EXPECT_FALSE(DateTime::parse(text).has_value()) << text;
    }
}

TEST(DateTime, TheFirstAndLastTimesOfTheFourDigitYearsReadBack) {
    for (const char* text : {"0000-01-01T00:00:00.000", "9999-12-31T23:59:59.999999",
                             "0000-01-01T01:30:00.000Z", "9999-12-31T22:00:00.000Z"}) {
        const auto parsed = DateTime::parse(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->toIsoString(), text);
        EXPECT_EQ(DateTime::parse(parsed->toIsoString()), parsed);
    }
    // 01:30 at +01:00 is 00:30 UTC on the first day, which is just inside the range.
    EXPECT_EQ(DateTime::parse("0000-01-01T01:30+01:00")->toIsoString(), "0000-01-01T00:30:00.000Z");
}

TEST(DateTime, RoundTripsToTheMicrosecond) {
    const DateTime now = DateTime::now();
    const auto back = DateTime::parse(now.toIsoString());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, now);
    EXPECT_FALSE(now.isUtc());
}

TEST(DateTime, LocalAndUtcOfOneInstantShareTheEpoch) {
    const DateTime now = DateTime::now();
    const auto utc = DateTime::parse("2024-06-01T12:00:00Z");
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(utc->toLocal().toEpochMicros(), utc->toEpochMicros());
    EXPECT_EQ(now.toLocal(), now);
}

}  // namespace
}  // namespace kestrova
