/*
 * Pins the date arithmetic behind the agenda with fixed dates and no model: which days a week, a
 * month grid and a year window hold, and where a step moves the focus. Today is an argument rather
 * than the clock, so the results are the same whenever the tests run. The tables put the focused
 * date into the failure text, so a broken row can be told from its neighbours.
 */
#include "app/model/agenda/AgendaPeriod.hpp"

#include "tests/support/Day.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(AgendaPeriod, WeeksRunFromMondayToSundayAlsoBeforeNineteenSeventy) {
    // Day 0 is a Thursday, three days after Monday. 1969-12-28 is day -4, and (-4 + 3) % 7 is -1
    // in C++, so a plain remainder would not give the expected 6.
    EXPECT_EQ(AgendaPeriod::daysSinceMonday(day("1970-01-01")), 3);
    EXPECT_EQ(AgendaPeriod::daysSinceMonday(day("1969-12-28")), 6) << "a Sunday before day 0";
    const auto fromSunday = AgendaPeriod::weekDays(day("2025-03-16"));
    ASSERT_EQ(fromSunday.size(), 7u);
    EXPECT_EQ(fromSunday.front(), day("2025-03-10"));
    EXPECT_EQ(fromSunday.back(), day("2025-03-16"));
    EXPECT_EQ(AgendaPeriod::weekDays(day("2025-03-10")).front(), day("2025-03-10"));
}

TEST(AgendaPeriod, TheMonthGridHoldsWholeWeeksCoveringTheMonth) {
    // The grid length is the days before the 1st in its week plus the month, rounded up to whole
    // weeks. February 2024 gives 3 + 29 = 32, so 35; February 2021 gives 0 + 28, so no fifth week
    // is added.
    struct Case {
        const char* focused;
        const char* first;
        std::size_t days;
    } cases[] = {
        {"2021-02-17", "2021-02-01", 28}, // 28 days from a Monday
        {"2021-08-31", "2021-07-26", 42}, // 31 days from a Sunday
        {"2025-03-14", "2025-02-24", 42}, // 31 days from a Saturday
        {"2024-02-29", "2024-01-29", 35}, // a leap February from a Thursday
    };
    for (const Case& c : cases) {
        const auto grid = AgendaPeriod::monthGridDays(day(c.focused));
        EXPECT_EQ(grid.size(), c.days) << c.focused;
        EXPECT_EQ(grid.front(), day(c.first)) << c.focused;
        EXPECT_EQ(AgendaPeriod::daysSinceMonday(grid.front()), 0) << c.focused;
    }
}

TEST(AgendaPeriod, ShowingTodayByMode) {
    // Sharing a calendar year with today is not enough in year mode: the twelve months focused on
    // 14 July begin on 1 July 2025, after today.
    const CalendarDate today = day("2025-03-14");
    struct Case {
        AgendaMode mode;
        const char* focused;
        bool showing;
    } cases[] = {
        {AgendaMode::day, "2025-03-14", true},   {AgendaMode::day, "2025-03-13", false},
        {AgendaMode::week, "2025-03-10", true},  {AgendaMode::week, "2025-03-17", false},
        {AgendaMode::month, "2025-03-01", true}, {AgendaMode::month, "2024-03-14", false},
        {AgendaMode::year, "2025-03-31", true},  {AgendaMode::year, "2025-07-14", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgendaPeriod::isShowingToday(c.mode, day(c.focused), today), c.showing)
            << textOf(c.mode) << " " << c.focused;
}

TEST(AgendaPeriod, ShiftingLandsOnTheTargetOrOnTodayWhenItsPeriodHoldsToday) {
    const CalendarDate today = day("2025-03-14");
    struct Case {
        AgendaMode mode;
        const char* focused;
        std::int64_t periods;
        std::optional<const char*> focus; // none: back on today's period
    } cases[] = {
        {AgendaMode::day, "2025-03-14", 1, "2025-03-15"},
        {AgendaMode::day, "2025-03-15", -1, std::nullopt},
        {AgendaMode::week, "2025-03-19", -1, std::nullopt}, // next week back to this one
        {AgendaMode::week, "2025-03-14", -1, "2025-03-07"},
        {AgendaMode::month, "2025-02-20", 1, std::nullopt},
        {AgendaMode::month, "2025-01-31", -1, "2024-12-01"},
        {AgendaMode::month, "2024-12-31", 1, "2025-01-01"},
        {AgendaMode::year, "2024-03-20", 1, "2025-03-01"}, // a year is never today's
        {AgendaMode::year, "2025-03-14", -1, "2024-03-01"},
    };
    // From 19 March one week back is the 12th, in today's week, so the result is none; from the
    // 14th it is the 7th. Month and year steps land on the 1st, so a 31st needs no match in a
    // shorter month.
    for (const Case& c : cases) {
        const auto focus = AgendaPeriod::shiftedFocus(c.mode, day(c.focused), today, c.periods);
        if (c.focus)
            EXPECT_EQ(focus, day(*c.focus)) << textOf(c.mode) << " " << c.focused;
        else
            EXPECT_EQ(focus, std::nullopt) << textOf(c.mode) << " " << c.focused;
    }
    EXPECT_EQ(
        AgendaPeriod::shiftedFocus(AgendaMode::month, day("2025-01-31"), day("2025-06-01"), 1),
        day("2025-02-01"))
        << "forward from 31 January lands on 1 February";
}

TEST(AgendaPeriod, TheYearWindowRunsTwelveMonthsFromTheFirstOfTheMonth) {
    const auto window = AgendaPeriod::yearWindow(day("2025-05-15"));
    EXPECT_EQ(window.from, day("2025-05-01"));
    // The end is the first day after the window: twelve months from 1 May 2025 close on 30 April
    // 2026.
    EXPECT_EQ(window.to, day("2026-05-01"));
    EXPECT_TRUE(AgendaPeriod::shownDays(AgendaMode::year, day("2025-05-15")).empty());
    EXPECT_EQ(AgendaPeriod::shownDays(AgendaMode::day, day("2025-05-15")),
              std::vector<CalendarDate>{day("2025-05-15")});
}

} // namespace
} // namespace norvalle
