/*
 * Checks how the engine turns things and their cycles into the bands of a seven-day run. Columns
 * count from the run's first day, 0 to 6, and a window that reaches past either end is clipped and
 * flagged as continuing. Current bands follow the ids asked for, while projected ones come from
 * the windows to come of the things given, whether asked for or not. Most tests hand in ready-made
 * cycles through weekBands; the last starts from engine inputs and has the engine compute them.
 */
#include "core/agenda/AgendaBands.hpp"

#include "BandFixtures.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineError.hpp"
#include "tests/core/calendar/EngineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace norvalle::testing;
using engineFixtures::every;

// The week of Monday 2024-03-04 to Sunday 2024-03-10.
const CalendarDate monday = day("2024-03-04");
const CalendarDate sunday = day("2024-03-10");

// A thing's parts, held here for the band things that read them.
struct Thing {
    Tracker tracker;
    Cycle cycle;
    std::vector<ProjectedWindow> timesToCome;
};

// The views point at each thing's tracker and cycle, so the vector passed in must outlive them and
// must not be resized while they are in use.
std::vector<Engine::BandThing> bandThings(const std::vector<Thing>& things) {
    std::vector<Engine::BandThing> views;
    for (const Thing& thing : things)
        views.push_back({&thing.tracker, &thing.cycle, thing.timesToCome});
    return views;
}

// Both dates belong to the window: one that ends on 4 March still fills that day's column.
Thing thingWithWindow(std::string id, Status status, const char* bookFrom, const char* momentEnd,
                      Schedule schedule = Schedule::once()) {
    Thing thing;
    thing.tracker.id = id;
    thing.tracker.rule = Rule{std::move(schedule), Mode::task, 0};
    thing.cycle = Cycle::make(id, status);
    thing.cycle.bookFrom = day(bookFrom);
    thing.cycle.momentEnd = day(momentEnd);
    return thing;
}

// A thing whose window, 20 to 28 February, closed before the days used as today. The id and the
// closing date must match those in marker().
Thing overdue(const char* actionDate, bool snoozed = false) {
    auto thing = thingWithWindow("late", Status::overdue, "2024-02-20", "2024-02-28");
    thing.cycle.actionDate = day(actionDate);
    thing.cycle.snoozed = snoozed;
    return thing;
}

AgendaBand windowBand(std::string id, std::int64_t first, std::int64_t last, bool before = false,
                      bool after = false) {
    AgendaBand band = bar(std::move(id), first, last);
    band.continuesBefore = before;
    band.continuesAfter = after;
    return band;
}

// The expected band of a late thing: a single column, dated from the end of its window. The
// parameter hides the function day(), hence the qualified call.
AgendaBand marker(std::int64_t day, bool soon = false) {
    AgendaBand band = bar("late", day, day);
    band.style = AgendaBand::Style::late;
    band.lateSince = norvalle::day("2024-02-28");
    band.isSoon = soon;
    return band;
}

// The run's last day is included, so six days are added for a week. The view's start is passed
// separately because a month grid asks for its rows one by one while the view begins earlier.
std::vector<AgendaBand> weekBands(const std::vector<Thing>& things,
                                  const std::vector<std::string>& ids, CalendarDate today,
                                  CalendarDate from = monday, CalendarDate viewStart = monday) {
    return Engine::bands(bandThings(things), ids, today, from, from.addingDays(6), viewStart);
}

TEST(AgendaBands, CurrentWindowsClippedToTheRun) {
    // Opens on Saturday 9 March, column 9 - 4 = 5, and is cut at column 6 because it lasts until
    // the 20th. Its scheduled status is what makes the band a soon one.
    auto soon = thingWithWindow("soon", Status::scheduled, "2024-03-09", "2024-03-20");
    auto call = thingWithWindow("call", Status::toBook, "2024-03-10", "2024-03-12");
    call.tracker.rule.mode = Mode::appointment;
    call.cycle.bookmarked = true;
    // The last two things test the run's first day: "before" ends on Sunday 3 March and gives no
    // band, while "edge" ends on Monday the 4th and keeps column 0.
    const std::vector<Thing> things{
        thingWithWindow("wide", Status::toDo, "2024-03-01", "2024-03-12"),
        soon,
        call,
        thingWithWindow("before", Status::toDo, "2024-02-01", "2024-03-03"),
        thingWithWindow("edge", Status::toDo, "2024-02-01", "2024-03-04"),
    };
    AgendaBand soonBand = windowBand("soon", 5, 6, false, true);
    soonBand.isSoon = true;
    AgendaBand callBand = windowBand("call", 6, 6, false, true);
    callBand.style = AgendaBand::Style::call;
    callBand.isBookmarked = true;
    EXPECT_EQ(weekBands(things, {"wide", "soon", "call", "before", "edge"}, monday),
              (std::vector<AgendaBand>{windowBand("wide", 0, 6, true, true), soonBand, callBand,
                                       windowBand("edge", 0, 0, true, false)}));
}

TEST(AgendaBands, IdsSelectTheCurrentBands) {
    auto noBounds = thingWithWindow("open", Status::toDo, "2024-03-05", "2024-03-06");
    // Without an end there is no window to draw, so this thing gives no band even though its id is
    // asked for.
    noBounds.cycle.momentEnd.reset();
    auto duplicate = thingWithWindow("a", Status::toDo, "2024-03-09", "2024-03-09");
    const std::vector<Thing> things{thingWithWindow("a", Status::toDo, "2024-03-05", "2024-03-06"),
                                    duplicate, noBounds};
    // The first thing of an id wins; an unknown id is skipped; an id twice gives two bands.
    EXPECT_EQ(weekBands(things, {"missing", "a", "open", "a"}, monday),
              (std::vector<AgendaBand>{windowBand("a", 1, 2), windowBand("a", 1, 2)}));
}

TEST(AgendaBands, LateMarkerByViewedWeek) {
    const CalendarDate today = day("2024-03-06");
    struct Case {
        const char* name;
        CalendarDate from;
        std::vector<AgendaBand> expected;
    };
    // Today is Wednesday 6 March, column 2 of its week. The earlier weeks show the window of 20 to
    // 28 February: from Monday the 26th it fills columns 0 to 2, and from Monday the 19th it opens
    // in column 1 and runs on past the end.
    const Case cases[] = {
        {"current week: today's column", monday, {marker(2)}},
        {"later week: its first day", day("2024-03-11"), {marker(0)}},
        {"earlier week: the window, no marker",
         day("2024-02-26"),
         {windowBand("late", 0, 2, true)}},
        {"week of the window's opening",
         day("2024-02-19"),
         {windowBand("late", 1, 6, false, true)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weekBands({overdue("2024-03-06")}, {"late"}, today, c.from, c.from), c.expected)
            << c.name;
    }
}

TEST(AgendaBands, LateMarkerInTheMonthGridRows) {
    // Grid from Monday 2024-02-26; the marker's week row holds it, earlier rows show
    // the window, later rows nothing.
    const CalendarDate gridStart = day("2024-02-26");
    const CalendarDate today = day("2024-03-06");
    const auto thing = overdue("2024-03-06");
    EXPECT_EQ(weekBands({thing}, {"late"}, today, gridStart, gridStart),
              (std::vector<AgendaBand>{windowBand("late", 0, 2, true)}));
    EXPECT_EQ(weekBands({thing}, {"late"}, today, monday, gridStart),
              (std::vector<AgendaBand>{marker(2)}));
    // The same week gives a marker in column 0 when the view starts there, as in the test above.
    // Here the view starts before today, so the marker already stands in today's row and must not
    // appear twice.
    EXPECT_TRUE(weekBands({thing}, {"late"}, today, day("2024-03-11"), gridStart).empty());
}

TEST(AgendaBands, SnoozedOverdueThingMarksTheSnoozeDay) {
    // Snoozed to Friday 8 March, so the marker stands in column 8 - 4 = 4, ahead of today in
    // column 1, and is a soon one.
    EXPECT_EQ(weekBands({overdue("2024-03-08", true)}, {"late"}, day("2024-03-05")),
              (std::vector<AgendaBand>{marker(4, true)}));
    // No action date: today.
    auto thing = overdue("2024-03-08");
    thing.cycle.actionDate.reset();
    EXPECT_EQ(weekBands({thing}, {"late"}, day("2024-03-05")),
              (std::vector<AgendaBand>{marker(1)}));
}

TEST(AgendaBands, ProjectedWindowsByIntervalLength) {
    struct Case {
        const char* every;
        bool projected;
    };
    // The cases sit on both sides of the limit: P8W is 56 days and falls short, as does P59D,
    // while P60D and P2M are enough.
    for (const Case& c : {Case{"P8W", false}, Case{"P2M", true}, Case{"P60D", true},
                          Case{"P59D", false}, Case{"P1Y", true}}) {
        auto thing = thingWithWindow("t", Status::toDo, "2024-01-01", "2024-01-02", every(c.every));
        // The window overlaps the run and no id is asked for, so the interval alone decides
        // between one band and none.
        thing.timesToCome = {{day("2024-03-02"), day("2024-03-05"), day("2024-03-05")}};
        EXPECT_EQ(weekBands({thing}, {}, monday).size(), c.projected ? 1u : 0u) << c.every;
    }
}

TEST(AgendaBands, ProjectedBandsOfEveryThing) {
    auto thing = thingWithWindow("t", Status::toDo, "2024-03-01", "2024-03-12", every("P1Y"));
    thing.cycle.bookmarked = true;
    // Each entry gives the window's first day, its due day and its last day. The second, 2 to 5
    // March, is clipped to columns 0 and 1, and the third, from 10 March, to column 6.
    thing.timesToCome = {
        {day("2024-02-01"), day("2024-02-20"), day("2024-03-03")}, // wholly before
        {day("2024-03-02"), day("2024-03-05"), day("2024-03-05")},
        {day("2024-03-10"), day("2024-03-20"), day("2024-03-25")}, // touches the last day
        {day("2024-03-11"), day("2024-03-12"), day("2024-03-12")}, // wholly after
    };
    AgendaBand first = windowBand("t", 0, 1, true);
    // Projected bands are soon even though the thing itself is to do now, and they take over its
    // bookmark.
    first.isSoon = first.isBookmarked = true;
    first.projectedDue = day("2024-03-05");
    AgendaBand second = windowBand("t", 6, 6, false, true);
    second.isSoon = second.isBookmarked = true;
    second.projectedDue = day("2024-03-20");
    AgendaBand current = windowBand("t", 0, 6, true, true);
    current.isBookmarked = true;

    // Not in the ids: only the projected bands; in them: the current band first.
    EXPECT_EQ(weekBands({thing}, {}, monday), (std::vector<AgendaBand>{first, second}));
    EXPECT_EQ(weekBands({thing}, {"t"}, monday), (std::vector<AgendaBand>{current, first, second}));
    // The due day in the key tells the projected bands of one thing apart from each other and from
    // its current band, whose key is the bare id.
    EXPECT_EQ(first.key(), "t-2024-03-05");
}

TEST(AgendaBands, BandRowsPackTheRun) {
    const std::vector<Thing> things{thingWithWindow("a", Status::toDo, "2024-03-05", "2024-03-06"),
                                    overdue("2024-03-06")};
    const auto rows = Engine::bandRows(bandThings(things), {"a", "late"}, day("2024-03-06"), monday,
                                       sunday, monday);
    // Both bands cover column 2, so the marker moves down to row 1 while the window, in columns 1
    // and 2, keeps row 0.
    EXPECT_EQ(rows, (std::vector<AgendaBand>{windowBand("a", 1, 2), withRow(marker(2), 1)}));
}

TEST(AgendaBandsFromInputs, ComputesCyclesListsAndWindows) {
    using namespace engineFixtures;
    EXPECT_TRUE(Engine::bands(std::vector<EngineInput>{}, monday, sunday, monday).empty());

    // A yearly task last done a year ago is due this week; the refused input (two
    // open occurrences) gives no band.
    const EngineInput yearly = inputFor(thing(every("P1Y"), Mode::task, 0, "2023-01-01", "yearly"),
                                        "2024-03-06", {doneOn("2023-03-06")});
    const EngineInput refused = inputFor(thing(every("P1Y"), Mode::task, 0, "2023-01-01", "bad"),
                                         "2024-03-06", {openOne("o1"), openOne("o2")});
    // Confirms that the engine does refuse this input; otherwise its absence from the bands below
    // would prove nothing.
    ASSERT_THROW(Engine::cycle(refused), EngineError);
    const Cycle cycle = Engine::cycle(yearly);
    ASSERT_TRUE(cycle.bookFrom && cycle.momentEnd);

    // The refused input comes first, which shows that its error neither escapes nor stops the
    // inputs after it.
    const auto week = Engine::bands({refused, yearly}, monday, sunday, monday);
    ASSERT_FALSE(week.empty());
    EXPECT_EQ(week.front().trackerId, "yearly");
    EXPECT_FALSE(week.front().isProjection());
    // The run may hold more than the current band, so each one is checked to come from the
    // accepted input.
    for (const AgendaBand& band : week) {
        EXPECT_EQ(band.trackerId, "yearly");
    }

    // A year later the run holds the next cycle's window, projected.
    const CalendarDate nextMonday = day("2025-03-03");
    // The input still has its today in March 2024; only the run moves, to 3 to 9 March 2025. The
    // current window does not reach that far, which leaves the projected band alone.
    const auto next = Engine::bands({yearly}, nextMonday, nextMonday.addingDays(6), nextMonday);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_TRUE(next[0].isProjection());
    EXPECT_TRUE(next[0].isSoon);
}

} // namespace
} // namespace norvalle
