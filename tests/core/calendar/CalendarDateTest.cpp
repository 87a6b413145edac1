/*
 * Covers the calendar date from its day number outwards: conversion to and from components and
 * text, weekdays, and arithmetic by days, months and durations. Day 0 is 1970-01-01 and earlier
 * days are negative. Text is accepted only from distantPast to distantFuture, but built dates and
 * arithmetic may go beyond that range. Month steps clamp to the last day of a shorter month, which
 * makes the order of steps within a duration matter.
 */
#include "core/calendar/CalendarDate.hpp"

#include "core/calendar/CalendarDateText.hpp"
#include "core/calendar/DateDuration.hpp"
#include "tests/core/calendar/CaughtCoreError.hpp"
#include "tests/core/calendar/DateFromComponents.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(CalendarDate, NamedBoundsAndKnownDays) {
    EXPECT_EQ(CalendarDate::distantPast, date(1900, 1, 1));
    // 1900 to 1969 is 70 years of 365 days plus 17 leap days, which is 25567; 1900 itself has no
    // leap day.
    EXPECT_EQ(CalendarDate::distantPast.dayNumber, -25567);
    EXPECT_EQ(CalendarDate::distantFuture, date(2200, 12, 31));
    EXPECT_EQ(CalendarDate::distantFuture.dayNumber, 84370);
    EXPECT_EQ((CalendarDate{0}.components()), (CalendarDate::Components{1970, 1, 1}));
    EXPECT_EQ((CalendarDate{-25567}.components()), (CalendarDate::Components{1900, 1, 1}));
    EXPECT_EQ((CalendarDate{84370}.components()), (CalendarDate::Components{2200, 12, 31}));
    EXPECT_EQ(CalendarDate::dayNumberOf(2000, 3, 1), 11017);
    EXPECT_EQ(CalendarDate{0}.weekday(), 4);   // Thursday
    EXPECT_EQ(date(2024, 3, 4).weekday(), 1);  // Monday
    EXPECT_EQ(date(2024, 3, 10).weekday(), 7); // Sunday
    EXPECT_EQ(date(1900, 1, 1).weekday(), 1);  // before the epoch
    // Years are padded to four digits but never cut, and both of these lie outside what parse
    // accepts.
    EXPECT_EQ(date(999, 3, 4).description(), "0999-03-04");
    EXPECT_EQ(date(12345, 6, 7).description(), "12345-06-07");
}

TEST(CalendarDate, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(CalendarDate::isLeapYear(2000));
    EXPECT_TRUE(CalendarDate::isLeapYear(2024));
    EXPECT_FALSE(CalendarDate::isLeapYear(1900));
    EXPECT_FALSE(CalendarDate::isLeapYear(2100));
    EXPECT_FALSE(CalendarDate::isLeapYear(2023));
    EXPECT_EQ(CalendarDate::daysInMonth(2024, 2), 29);
    EXPECT_EQ(CalendarDate::daysInMonth(2023, 2), 28);
    EXPECT_EQ(CalendarDate::daysInMonth(2023, 4), 30);
    EXPECT_EQ(CalendarDate::daysInMonth(2023, 12), 31);
}

TEST(CalendarDate, EveryReadableDayRoundTrips) {
    std::int64_t previous = CalendarDate::distantPast.dayNumber - 1;
    // Walks every day in the readable range, so each month end and leap rule inside it is crossed.
    // ASSERT stops at the first bad day instead of reporting thousands.
    for (std::int64_t n = CalendarDate::distantPast.dayNumber;
         n <= CalendarDate::distantFuture.dayNumber; ++n) {
        const CalendarDate day{n};
        const auto [year, month, dayOfMonth] = day.components();
        ASSERT_EQ(CalendarDate::dayNumberOf(year, month, dayOfMonth), n);
        ASSERT_EQ(CalendarDate::parse(day.description()), day) << day.description();
        // Works the weekday out independently. Adding 7 lifts the negative remainders of days
        // before 1970, and 3 makes day 0 a Thursday: (0 + 7 + 3) % 7 + 1 = 4. For -25567 the
        // remainder is -3, giving 1, a Monday.
        ASSERT_EQ(day.weekday(), ((n % 7) + 7 + 3) % 7 + 1);
        ASSERT_EQ(n, previous + 1);
        previous = n;
    }
}

TEST(CalendarDate, ParserRefusesEverythingElseWithTheWholeText) {
    // The first two are real days just outside the readable range. The others break the fixed
    // shape of four, two and two ASCII digits, or name a day that does not exist.
    const char* texts[] = {
        "1899-12-31",
        "2201-01-01",
        "2023-02-29",
        "2024-1-05",
        "2024-01-5",
        "24-01-05",
        "2024--01-05",
        "-2024-01-05",
        "2024-01-05 ",
        "2024/01/05",
        "\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x94-01-05", // full-width 2024
        "",
        "2024-00-10",
        "2024-13-01",
        "2024-04-31",
        "+024-01-05",
        "2024-01-05-",
        "2024-0a-05",
    };
    for (const char* text : texts) {
        // parse throws and quotes the input unchanged, while readCalendarDate reports the same
        // refusal as nullopt.
        EXPECT_EQ(caughtCoreError([&] { CalendarDate::parse(text); }), CoreError::invalidDate(text))
            << text;
        EXPECT_EQ(readCalendarDate(text), std::nullopt) << text;
    }
    EXPECT_EQ(readCalendarDate("2024-02-29"), date(2024, 2, 29));
    EXPECT_EQ(CalendarDate::parse("1900-01-01"), CalendarDate::distantPast);
    EXPECT_EQ(CalendarDate::parse("2200-12-31"), CalendarDate::distantFuture);
    EXPECT_EQ(CalendarDate::parse("2024-02-29"), date(2024, 2, 29));
}

TEST(CalendarDate, ValidatedBuilderCarriesTheNumbers) {
    struct Case {
        std::int64_t year, month, day;
        // The error text joins the plain numbers without padding, so -5, 1 and -1 become -5-1--1.
        const char* text;
    } cases[] = {
        {2023, 2, 29, "2023-2-29"}, {2024, 13, 1, "2024-13-1"}, {2024, 0, 5, "2024-0-5"},
        {2024, 4, 31, "2024-4-31"}, {2024, 1, 0, "2024-1-0"},   {-5, 1, -1, "-5-1--1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(caughtCoreError([&] { CalendarDate::fromComponents(c.year, c.month, c.day); }),
                  CoreError::invalidDate(c.text));
    }
    EXPECT_STREQ(CoreError::invalidDate("2023-02-29").what(), "invalid date: 2023-02-29");
}

TEST(CalendarDate, AddingMonthsClampsTheDay) {
    // The day is kept where the target month has it and otherwise becomes that month's last day.
    // Minus 13 months from January 2024 goes back over two year ends to December 2022, and the
    // last row shows that arithmetic may leave the readable range.
    struct Case {
        CalendarDate start;
        std::int64_t months;
        CalendarDate expected;
    } cases[] = {
        {date(2024, 1, 31), 1, date(2024, 2, 29)},  {date(2023, 1, 31), 1, date(2023, 2, 28)},
        {date(2024, 12, 15), 1, date(2025, 1, 15)}, {date(2024, 1, 15), -13, date(2022, 12, 15)},
        {date(2024, 2, 29), 12, date(2025, 2, 28)}, {date(2024, 3, 31), -1, date(2024, 2, 29)},
        {date(2024, 5, 31), 0, date(2024, 5, 31)},  {date(1900, 1, 1), -1, date(1899, 12, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.start.addingMonths(c.months), c.expected)
            << c.start.description() << " + " << c.months;
    }
    EXPECT_EQ(date(2024, 2, 29).addingYears(1), date(2025, 2, 28));
    // 2020 is a leap year too, so February 29 survives; the step to 2025 above has to clamp.
    EXPECT_EQ(date(2024, 2, 29).addingYears(-4), date(2020, 2, 29));
}

TEST(CalendarDate, DayArithmetic) {
    EXPECT_EQ(date(2024, 2, 28).addingDays(1), date(2024, 2, 29));
    EXPECT_EQ(date(2024, 3, 1).addingDays(-1), date(2024, 2, 29));
    EXPECT_EQ(date(2024, 3, 1).daysSince(date(2024, 2, 1)), 29);
    EXPECT_EQ(date(2024, 2, 1).daysSince(date(2024, 3, 1)), -29);
    EXPECT_LT(date(2024, 2, 1), date(2024, 2, 2));
}

TEST(CalendarDate, AddingADurationMovesMonthsFirst) {
    const auto p1m1d = DateDuration::make(0, 1, 0, 1);
    EXPECT_EQ(date(2024, 1, 31).adding(p1m1d), date(2024, 3, 1));
    // This case depends on the order. Months first gives February 29 and then February 28; days
    // first would give March 30 and then February 29.
    EXPECT_EQ(date(2024, 3, 31).adding(DateDuration::make(0, 1, 0, 1, true)), date(2024, 2, 28));
    // Years and months count as one step of 13 months, so clamping happens once, in February 2025.
    EXPECT_EQ(date(2024, 1, 31).adding(DateDuration::make(1, 1, 0, 0)), date(2025, 2, 28));

    const auto oneWeek = DateDuration::make(0, 0, 1, 0);
    const auto sevenDays = DateDuration::make(0, 0, 0, 7);
    EXPECT_EQ(date(2024, 1, 31).adding(oneWeek), date(2024, 2, 7));
    EXPECT_EQ(date(2024, 1, 31).adding(oneWeek), date(2024, 1, 31).adding(sevenDays));
    // A week and seven days move a date equally far, yet the durations keep their components and
    // compare as different.
    EXPECT_NE(oneWeek, sevenDays);
    EXPECT_EQ(date(2024, 1, 31).adding(DateDuration{}), date(2024, 1, 31));
}

TEST(CalendarDate, HashAgreesWithEquality) {
    std::hash<CalendarDate> hash;
    // Equal dates must hash alike however they were built, or lookups in unordered containers
    // would miss them.
    EXPECT_EQ(hash(date(2024, 3, 5)), hash(CalendarDate::parse("2024-03-05")));
}

} // namespace
} // namespace norvalle
