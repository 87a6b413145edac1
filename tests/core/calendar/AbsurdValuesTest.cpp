/*
 * Drives the date, duration and formatting code with numbers near the ends of the 64-bit range and
 * just around the project's own limits. Dates must land within plus or minus dayNumberLimit and
 * duration totals within plus or minus countLimit. expectWellFormed is the shared yardstick for
 * dates, and the tests feed it the results of arithmetic, of durations and of the unchecked
 * builder.
 */
#include "core/base/CheckedArithmetic.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/DateDuration.hpp"
#include "core/calendar/LocalDateTime.hpp"
#include "core/calendar/MonthDay.hpp"
#include "core/calendar/TimeOfDay.hpp"

#include <gtest/gtest.h>
#include <limits>

// Values that only corrupt or hostile synced data holds. Every operation must
// stay defined (the sanitizer build aborts on overflow) and saturate at the
// documented limits.
namespace norvalle {
namespace {

constexpr std::int64_t maxInt = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t minInt = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t dayLimit = checked::dayNumberLimit;
constexpr std::int64_t countLimit = checked::countLimit;

// Pairs each limit with its neighbour one step outside, which catches off-by-one clamping, and
// adds the integer ends, where a plain addition or negation would overflow.
const std::int64_t extremes[] = {minInt,   minInt + 1,   -countLimit - 1, -dayLimit - 1, -dayLimit,
                                 dayLimit, dayLimit + 1, countLimit + 1,  maxInt - 1,    maxInt};

bool withinLimit(CalendarDate date) {
    return date.dayNumber >= -dayLimit && date.dayNumber <= dayLimit;
}

void expectWellFormed(CalendarDate date) {
    // A failed ASSERT leaves only this helper, so the calling loop goes on with its next value.
    ASSERT_TRUE(withinLimit(date)) << date.dayNumber;
    const auto [year, month, day] = date.components();
    // Splitting into components and rebuilding must give the same day number, even for years far
    // outside the readable range.
    EXPECT_EQ(CalendarDate::dayNumberOf(year, month, day), date.dayNumber);
    EXPECT_GE(date.weekday(), 1);
    EXPECT_LE(date.weekday(), 7);
    EXPECT_FALSE(date.description().empty());
}

TEST(AbsurdValues, DateArithmeticSaturatesAtTheDayLimit) {
    for (std::int64_t dayNumber : extremes) {
        const CalendarDate date{dayNumber};
        // Adding zero days still clamps: a date built from maxInt comes out at dayLimit.
        expectWellFormed(date.addingDays(0));
        for (std::int64_t amount : extremes) {
            expectWellFormed(date.addingDays(amount));
            expectWellFormed(date.addingMonths(amount));
            expectWellFormed(date.addingYears(amount));
            expectWellFormed(CalendarDate{amount}.addingDays(dayNumber));
            // Both dates are read as clamped before subtracting, so the widest gap runs from one
            // limit to the other, twice dayLimit.
            EXPECT_LE(date.daysSince(CalendarDate{amount}), 2 * dayLimit);
            EXPECT_GE(date.daysSince(CalendarDate{amount}), -2 * dayLimit);
        }
    }
    EXPECT_EQ(CalendarDate::distantFuture.addingDays(maxInt), CalendarDate{dayLimit});
    EXPECT_EQ(CalendarDate::distantPast.addingMonths(minInt), CalendarDate{-dayLimit});
    // One count of countLimit is enough to cross from the upper day limit to the lower one.
    EXPECT_EQ(CalendarDate{dayLimit}.addingDays(-countLimit), CalendarDate{-dayLimit});
    // Out-of-limit day numbers read as the nearest limit.
    EXPECT_EQ(CalendarDate{maxInt}.description(), CalendarDate{dayLimit}.description());
    EXPECT_EQ(CalendarDate{minInt}.weekday(), CalendarDate{-dayLimit}.weekday());
    EXPECT_EQ(CalendarDate{maxInt}.daysSince(CalendarDate{minInt}), 2 * dayLimit);
}

TEST(AbsurdValues, DurationsSaturateAtTheCountLimit) {
    // Every component is the largest 64-bit value, so turning years into months or weeks into days
    // would overflow without saturation.
    const auto huge = DateDuration::parse("P9223372036854775807Y9223372036854775807M"
                                          "9223372036854775807W9223372036854775807D");
    EXPECT_EQ(huge.totalMonths(), countLimit);
    EXPECT_EQ(huge.totalDays(), countLimit);
    EXPECT_EQ(huge.approximateDays(), countLimit);
    auto backwards = huge;
    backwards.isNegative = true;
    EXPECT_EQ(backwards.totalMonths(), -countLimit);
    EXPECT_EQ(backwards.totalDays(), -countLimit);
    EXPECT_EQ(backwards.approximateDays(), -countLimit);
    EXPECT_EQ(CalendarDate::distantPast.adding(huge), CalendarDate{dayLimit});
    EXPECT_EQ(CalendarDate::distantFuture.adding(backwards), CalendarDate{-dayLimit});

    // minInt has no positive counterpart in 64 bits. The negative flag over negative components
    // must still yield a positive total, so the sign flip has to saturate too.
    const auto lowest = DateDuration::make(minInt, minInt, minInt, minInt, true);
    EXPECT_EQ(lowest.totalMonths(), countLimit);
    EXPECT_EQ(lowest.totalDays(), countLimit);
    EXPECT_EQ(lowest.approximateDays(), countLimit);
    expectWellFormed(CalendarDate{0}.adding(lowest));
    // Years pull against months and weeks against days. The exact total is left open and only the
    // bounds are asserted.
    const auto mixed = DateDuration::make(maxInt, minInt, maxInt, minInt);
    expectWellFormed(CalendarDate{0}.adding(mixed));
    EXPECT_LE(mixed.approximateDays(), countLimit);
    EXPECT_GE(mixed.approximateDays(), -countLimit);
    EXPECT_FALSE(lowest.description().empty());
}

TEST(AbsurdValues, BuildersAndWritersStayDefined) {
    for (std::int64_t a : extremes) {
        for (std::int64_t b :
             {minInt, std::int64_t{-1}, std::int64_t{2}, std::int64_t{13}, maxInt}) {
            // The extremes take turns as year, month and day, since normalising an absurd month
            // carries into the year and can overflow there.
            expectWellFormed(CalendarDate::unchecked(a, b, a));
            expectWellFormed(CalendarDate::unchecked(b, a, b));
            // A month outside 1 to 12 must still give a usable length, and no month is shorter
            // than 28 days.
            EXPECT_GE(CalendarDate::daysInMonth(a, b), 28);
            EXPECT_FALSE(formatTimeOfDay(a).empty());
            EXPECT_FALSE((MonthDay{a, b}).description().empty());
            EXPECT_FALSE((LocalDateTime{CalendarDate{a}, b}).description().empty());
        }
        // The remainder of a negative year may be negative, but it is still zero for exact
        // multiples, so the same formula holds on both sides of zero.
        EXPECT_EQ(CalendarDate::isLeapYear(a), a % 400 == 0 || (a % 4 == 0 && a % 100 != 0));
    }
    // Month and day are valid here, so an out-of-range year saturates instead of raising
    // invalidDate.
    EXPECT_EQ(CalendarDate::fromComponents(maxInt, 12, 31), CalendarDate{dayLimit});
    EXPECT_EQ(CalendarDate::fromComponents(minInt, 1, 1), CalendarDate{-dayLimit});
}

} // namespace
} // namespace norvalle
