/*
 * Checks week numbering and the step back to Monday around year ends, where the calendar year and
 * the week's year can differ.
 */
#include "core/calendar/IsoWeek.hpp"

#include "tests/core/calendar/DateFromComponents.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(IsoWeek, WeeksBelongToTheYearOfTheirThursday) {
    struct Case {
        CalendarDate day;
        std::int64_t week;
        const char* reason;
    };
    // For 1 January 2027, a Friday, that week's Thursday is 31 December 2026, hence week 53; for
    // 29 December 2025 it is 1 January 2026, hence week 1.
    const Case cases[] = {
        {date(2027, 1, 1), 53, "a Friday 1 January lies in the last week of the year before"},
        {date(2027, 1, 4), 1, "the first Monday after a Thursday-less start opens week 1"},
        {date(2025, 12, 29), 1, "a Monday of late December whose Thursday is in January"},
        {date(2026, 1, 1), 1, "a Thursday 1 January is week 1"},
        {date(2026, 3, 15), 11, "a Sunday counts with its own Monday's week"},
        {date(2026, 3, 16), 12, "the next Monday starts the next week"},
        {date(2020, 12, 31), 53, "a year that starts on a Wednesday of a leap year has 53"},
    };
    for (const Case& item : cases)
        EXPECT_EQ(isoWeekNumber(item.day), item.week) << item.reason;
}

TEST(IsoWeek, TheMondayOfADay) {
    EXPECT_EQ(mondayOf(date(2026, 3, 15)), date(2026, 3, 9)); // Sunday
    EXPECT_EQ(mondayOf(date(2026, 3, 9)), date(2026, 3, 9));  // Monday itself
    // The Monday lies three days before day 0, so the calculation must also hold for dates before
    // the epoch.
    EXPECT_EQ(mondayOf(CalendarDate{0}), date(1969, 12, 29)); // Thursday of the epoch
}

} // namespace
} // namespace norvalle
