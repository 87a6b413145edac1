// The year frieze's pieces apart from the widget: the bands of a row's windows, the
// appointment dot, the event capsules on their lines, the row texts and when the rows
// read the engine.
#include "app/screens/YearEventsLayout.hpp"
#include "app/screens/YearRowTexts.hpp"
#include "app/screens/YearRows.hpp"
#include "app/screens/YearWindowBands.hpp"
#include "tests/app/model/state/ActionFixture.hpp"
#include "tests/support/Day.hpp"

#include <gmock/gmock.h>

namespace norvalle {
namespace {

// 2026 over 730 points: two points a day.
const YearTimeline timeline(day("2026-01-01"), 1090);

// A window's end day is not part of the band. The window to 11 January 2026 is cut at the first
// day and stops where 11 January starts, so 10 days at two points give 20. At the other end, 20
// December is day 353 counted from 0, so the left is 706 and the track leaves 730 - 706 = 24.
TEST(YearWindowBands, BandsRunFromDayToDayWithinTheTrackAndAtLeastSixPoints) {
    using Kind = YearWindow::Kind;
    // The three flags of a band are late, projected and phone, in that order. The two calls stand
    // on either side of the phone's limit, which is above 18 points and no more than 20. The raise
    // to six points changes only the width: 1 March keeps its left at 59 * 2 = 118.
    const struct {
        const char* name;
        YearWindow window;
        WindowBand band;
    } cases[] = {
        {"starts before the frieze",
         {day("2025-12-01"), day("2026-01-11"), Kind::act, false},
         {0, 20, false, false, false}},
        {"ends after the frieze",
         {day("2026-12-20"), day("2027-02-01"), Kind::act, false},
         {706, 24, false, false, false}},
        {"one day is raised to six points",
         {day("2026-03-01"), day("2026-03-02"), Kind::act, false},
         {118, 6, false, false, false}},
        {"late ends at the start of its last day",
         {day("2026-01-05"), day("2026-01-10"), Kind::late, false},
         {8, 10, true, false, false}},
        {"projected",
         {day("2026-06-01"), day("2026-06-11"), Kind::act, true},
         {302, 20, false, true, false}},
        {"a call of 18 points has no phone",
         {day("2026-01-01"), day("2026-01-10"), Kind::call, false},
         {0, 18, false, false, false}},
        {"a call of 20 points has its phone",
         {day("2026-01-01"), day("2026-01-11"), Kind::call, false},
         {0, 20, false, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(windowBands(timeline, {c.window}), ::testing::ElementsAre(c.band)) << c.name;
}

// A plain day position is held at the ends of the frieze, which would draw a dot on a day it
// doesn't belong to, so a day outside gives no value at all. 1 January 2027 is the first day past
// the end and already counts as outside.
TEST(YearWindowBands, TheAppointmentDotCentresOnItsDayOnlyWithinTheFrieze) {
    // The result is the dot's left edge: 5 January starts at 4 * 2 = 8 points, and the dot begins
    // before it.
    EXPECT_EQ(appointmentDotLeft(timeline, day("2026-01-05")), 0);
    EXPECT_EQ(appointmentDotLeft(timeline, day("2025-12-31")), std::nullopt);
    EXPECT_EQ(appointmentDotLeft(timeline, day("2027-01-01")), std::nullopt);
    EXPECT_EQ(appointmentDotLeft(timeline, std::nullopt), std::nullopt);
}

// The last day belongs to the event, unlike the end day of a window, so equal first and last days
// make an event of one day.
YearEvent longEvent(const char* id, const char* first, const char* last) {
    YearEvent event{day(first), day(last), {}};
    event.event.id = id;
    event.event.title = std::string("Event ") + id;
    return event;
}

TEST(YearEventsLayout, AOneDayEventIsFourPointsAndEventsOfOneDayStackOnLines) {
    const std::vector<YearEvent> events{longEvent("a", "2026-03-01", "2026-03-01"),
                                        longEvent("b", "2026-03-01", "2026-03-20"),
                                        longEvent("c", "2026-03-01", "2026-03-10")};
    std::vector<std::string> measured;
    // The first callback gives the title to show and the second its width. The layout must measure
    // what the first returns, or a masked event would take its room from a title nobody sees.
    const YearEventsLayout layout = YearEventsLayout::make(
        events, timeline, [](const YearEvent&) { return std::string("Busy"); },
        [&](const std::string& title) {
            measured.push_back(title);
            return 20.5;
        });
    ASSERT_EQ(layout.capsules.size(), 3u);
    EXPECT_EQ(layout.capsules[0].left, 118);
    EXPECT_EQ(layout.capsules[0].right, 122) << "two points a day, raised to four";
    // All three events hold 1 March, so no two of them can share a line.
    EXPECT_EQ(layout.lines, 3);
    EXPECT_EQ(YearTimeline::eventsBandHeight(true, layout.lines), 76);
    EXPECT_THAT(measured, ::testing::Each(std::string("Busy")))
        << "masked titles are measured as shown";
}

TEST(YearEventsLayout, EventsBeyondTheFriezeStopAtItsEdges) {
    const YearEventsLayout layout = YearEventsLayout::make(
        {longEvent("a", "2025-12-20", "2026-01-04"), longEvent("b", "2026-12-30", "2027-01-09")},
        timeline, [](const YearEvent& event) { return event.event.title; },
        [](const std::string&) { return 30.0; });
    ASSERT_EQ(layout.capsules.size(), 2u);
    EXPECT_EQ(layout.capsules[0].left, 0);
    // 4 January counts in full, so the capsule ends at 4 * 2 = 8, where 5 January starts.
    EXPECT_EQ(layout.capsules[0].right, 8);
    EXPECT_EQ(layout.capsules[1].right, 730);
}

Entry entryOf(Schedule schedule, Status status, bool snoozed = false,
              std::optional<CalendarDate> due = std::nullopt) {
    Cycle cycle = Cycle::make("t", status);
    cycle.snoozed = snoozed;
    cycle.dueDate = due;
    return {ActionFixture::thing("t", "Passport", std::move(schedule)), cycle};
}

TEST(YearRowTexts, AnAnchoredThingShowsItsDueDayWithAnUngroupedYearOrAsksForInput) {
    // The same schedule gives two subtitles: the status that needs input asks for the answer,
    // while a known due date is shown as a day.
    const Schedule anchored = Schedule::anchor("passport", DateDuration::make(10, 0, 0, 0), true);
    EXPECT_EQ(yearSubtitle(englishTexts(), entryOf(anchored, Status::needsInput)),
              "Needs an answer");
    static const LocaleTexts french(NORVALLE_TRANSLATION_DIR, DisplayLocale{"fr", "FR"});
    const std::string due =
        yearSubtitle(french, entryOf(anchored, Status::toDo, false, day("2026-05-04")));
    // French groups thousands, so a year formatted as a plain number would be split after the 2.
    // The first check finds the year whole and the second rules out the split form.
    EXPECT_THAT(due, ::testing::HasSubstr(" 2026")) << due;
    EXPECT_THAT(due, ::testing::Not(::testing::HasSubstr("2 026"))) << due;
    EXPECT_EQ(
        yearSubtitle(englishTexts(),
                     entryOf(Schedule::interval(DateDuration::make(0, 6, 0, 0)), Status::toDo)),
        "Every 6 months");
}

TEST(YearRowTexts, OnlyAnOverdueThingNotSnoozedIsLate) {
    EXPECT_TRUE(yearNextIsLate(Cycle::make("t", Status::overdue)));
    Cycle snoozed = Cycle::make("t", Status::overdue);
    snoozed.snoozed = true;
    EXPECT_FALSE(yearNextIsLate(snoozed));
    EXPECT_FALSE(yearNextIsLate(Cycle::make("t", Status::toDo)));
    EXPECT_EQ(yearNextText(englishTexts(), entryOf(Schedule::once(), Status::paused)), "");
}

// The update key has three parts, and after the first build each later call that returns true
// changes just one of them. The listing is compared by pointer: the last call passes an equal copy
// in a new shared pointer and still rebuilds.
TEST(YearRows, TheEngineRunsOncePerListingTodayAndStart) {
    Listing listing;
    listing.entries = {entryOf(Schedule::once(), Status::toDo)};
    listing.byId = {{"t", 0}};
    // The second id has no entry, so it yields neither a row nor an engine call. That leaves one
    // call per build, which is why calls and builds both end at 4.
    listing.lists.year = {"t", "gone"};
    auto shared = std::make_shared<const Listing>(listing);
    int calls = 0;
    const YearRows::WindowsOf windowsOf = [&](const Entry&) {
        ++calls;
        return std::vector<YearWindow>{};
    };
    YearRows rows;
    EXPECT_TRUE(rows.update({shared, day("2026-03-14"), day("2026-03-01")}, windowsOf));
    EXPECT_EQ(rows.rows().size(), 1u) << "an id without entry has no row";
    EXPECT_FALSE(rows.update({shared, day("2026-03-14"), day("2026-03-01")}, windowsOf));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(rows.update({shared, day("2026-03-15"), day("2026-03-01")}, windowsOf));
    EXPECT_TRUE(rows.update({shared, day("2026-03-15"), day("2026-04-01")}, windowsOf));
    EXPECT_TRUE(rows.update(
        {std::make_shared<const Listing>(listing), day("2026-03-15"), day("2026-04-01")},
        windowsOf));
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(rows.builds(), 4);
}

} // namespace
} // namespace norvalle
