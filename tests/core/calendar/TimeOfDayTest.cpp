/*
 * Checks times of day held as minutes since midnight, and local date-times that pair such minutes
 * with a calendar date. The time reader answers bad text with nullopt, while the date-time reader
 * throws a CoreError that carries the offending text.
 */
#include "core/calendar/TimeOfDay.hpp"

#include "core/calendar/LocalDateTime.hpp"
#include "tests/core/calendar/CaughtCoreError.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(TimeOfDay, Reader) {
    EXPECT_EQ(parseTimeOfDay("00:00"), 0);
    EXPECT_EQ(parseTimeOfDay("23:59"), 1439);
    // Hours count 60 minutes each: 9 * 60 + 30 = 570.
    EXPECT_EQ(parseTimeOfDay("09:30"), 570);
    // The form is two digits, a colon and two digits; signs, blanks, seconds and shortened fields
    // are refused, and so is 24:00.
    for (const char* text : {"24:00", "9:30", "09:60", "09:30:00", "09-30", "", ":", "0930",
                             "+9:30", "09: 0", "09:3"}) {
        EXPECT_EQ(parseTimeOfDay(text), std::nullopt) << text;
    }
}

TEST(TimeOfDay, WriterDoesNotWrapAtMidnight) {
    EXPECT_EQ(formatTimeOfDay(0), "00:00");
    EXPECT_EQ(formatTimeOfDay(570), "09:30");
    EXPECT_EQ(formatTimeOfDay(1439), "23:59");
    // The writer accepts the end of the day, but its text does not read back, since the reader
    // refuses 24:00.
    EXPECT_EQ(formatTimeOfDay(1440), "24:00");
}

TEST(LocalDateTime, ReadWriteAndOrder) {
    const auto dateTime = LocalDateTime::parse("2024-03-05T09:30");
    EXPECT_EQ(dateTime.date, CalendarDate::fromComponents(2024, 3, 5));
    EXPECT_EQ(dateTime.minutes, 570);
    EXPECT_EQ(dateTime.description(), "2024-03-05T09:30");
    EXPECT_LT(LocalDateTime::parse("2024-03-05T23:59"), LocalDateTime::parse("2024-03-06T00:00"));
    EXPECT_LT(LocalDateTime::parse("2024-03-05T09:29"), LocalDateTime::parse("2024-03-05T09:30"));
    std::hash<LocalDateTime> hash;
    EXPECT_EQ(hash(dateTime), hash(LocalDateTime{CalendarDate::parse("2024-03-05"), 570}));
}

// The carried text shows the order of checks. A bad separator or time reports the whole input,
// even when the month is wrong too; once the time is good, a bad date reports the date part alone,
// which is empty for "T09:30".
TEST(LocalDateTime, ReaderErrors) {
    struct Case {
        const char* text;
        const char* carried;
    } cases[] = {
        {"2024-03-05T25:00", "2024-03-05T25:00"},   {"2024-03-05", "2024-03-05"},
        {"2024-03-05T09:30T", "2024-03-05T09:30T"}, {"2024-03-05t09:30", "2024-03-05t09:30"},
        {"2024-03-05 09:30", "2024-03-05 09:30"},   {"2024-13-05T25:00", "2024-13-05T25:00"},
        {"2024-13-05T09:30", "2024-13-05"},         {"T09:30", ""},
        {"1899-12-31T09:30", "1899-12-31"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(caughtCoreError([&] { LocalDateTime::parse(c.text); }),
                  CoreError::invalidDate(c.carried))
            << c.text;
    }
}

} // namespace
} // namespace norvalle
