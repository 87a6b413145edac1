/*
 * Derives the stretches of a year in which something is to be done or booked, and the short line
 * that tells the next step of a cycle. The window tests run through engine input: a window for the
 * current cycle, a late stretch up to today if it is overdue, then projected windows for later
 * cycles. The NextLine test bypasses the engine and sets a cycle's status and dates by hand, so it
 * can try combinations freely.
 */
#include "core/agenda/YearWindow.hpp"

#include "core/agenda/NextLine.hpp"
#include "core/calendar/EngineError.hpp"
#include "core/json/RawValueJSON.hpp"
#include "tests/core/calendar/EngineFixtures.hpp"
#include "tests/core/calendar/JSONExpectations.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace engineFixtures;
using WindowKind = YearWindow::Kind;

YearWindow yearWindow(const char* from, const char* to, WindowKind kind, bool projected) {
    return {day(from), day(to), kind, projected};
}

// A window that touches the span is returned with its full dates, so results may begin before
// `from` or end after `until`.
std::vector<YearWindow> windowsIn(const EngineInput& input, const char* from, const char* until) {
    return YearWindow::windows(input, day(from), day(until));
}

// Yearly appointment with a 10-day wait, last done 2024-01-15: its window ran
// from 2024-12-22 to 2025-01-05 and it is overdue on 2025-03-01.
const EngineInput overdueYearly =
    inputFor(thing(every("P1Y"), Mode::appointment, 10), "2025-03-01", {doneOn("2024-01-15")});

// Done on 2024-01-15, the yearly appointment falls due on 2025-01-15; taking off the 10 days of
// wait gives the window's end, 2025-01-05. The late stretch starts on that same day and runs to
// today. The next cycle counts from the due date and not from today, so its window ends on
// 2026-01-05, exactly a year after the first.
TEST(YearWindow, OverdueWindowWithLateStretchAndTheNextCycle) {
    EXPECT_EQ(
        windowsIn(overdueYearly, "2025-01-01", "2026-01-01"),
        (std::vector<YearWindow>{yearWindow("2024-12-22", "2025-01-05", WindowKind::call, false),
                                 yearWindow("2025-01-05", "2025-03-01", WindowKind::late, false),
                                 yearWindow("2025-12-22", "2026-01-05", WindowKind::call, true)}));
    // A projected window starting on `until` is left out; one day later it is kept whole.
    EXPECT_EQ(windowsIn(overdueYearly, "2025-01-01", "2025-12-22").size(), 2u);
    EXPECT_EQ(windowsIn(overdueYearly, "2025-01-01", "2025-12-23").back(),
              yearWindow("2025-12-22", "2026-01-05", WindowKind::call, true));
    // A current window ended before the span is dropped; its late stretch stays.
    EXPECT_EQ(
        windowsIn(overdueYearly, "2025-01-06", "2025-12-01"),
        (std::vector<YearWindow>{yearWindow("2025-01-05", "2025-03-01", WindowKind::late, false)}));
}

// Weekly and eight-weekly rhythms and a negative interval give no projections, while two months is
// long enough. Done on 2025-02-01, that one is next due on 2025-04-01, which is the current cycle;
// the due dates in June, August, October and December make the four projected windows.
TEST(YearWindow, ShortIntervalsAreNotProjected) {
    struct Case {
        const char* every;
        std::size_t projected;
    } cases[] = {{"P1W", 0}, {"P8W", 0}, {"-P1Y", 0}, {"P2M", 4}};
    for (const Case& c : cases) {
        const EngineInput input =
            inputFor(thing(every(c.every)), "2025-03-01", {doneOn("2025-02-01")});
        std::size_t projected = 0;
        for (const YearWindow& w : windowsIn(input, "2025-01-01", "2026-01-01")) {
            // Only projected windows are counted, so a current window neither helps nor breaks a
            // case.
            if (w.projected) {
                ++projected;
                EXPECT_EQ(w.kind, WindowKind::act) << c.every;
            }
        }
        EXPECT_EQ(projected, c.projected) << c.every;
    }
}

// The booked day, 2025-04-10, replaces the current window but still anchors the next cycle: six
// months later is 2025-10-10, and 10 days of wait put the window's end on 2025-09-30.
TEST(YearWindow, AnAppointmentDayHidesTheCurrentWindowOnly) {
    const EngineInput booked = inputFor(thing(every("P6M"), Mode::appointment, 10), "2025-03-01",
                                        {bookedFor("2025-04-10")});
    EXPECT_EQ(
        windowsIn(booked, "2025-01-01", "2026-01-01"),
        (std::vector<YearWindow>{yearWindow("2025-09-16", "2025-09-30", WindowKind::call, true)}));
}

// Two open occurrences for one thing make the engine refuse the input. The error must reach the
// caller, since an empty list would look like a year with nothing to do.
TEST(YearWindow, EngineRefusalPassesThrough) {
    const EngineInput twoOpen =
        inputFor(thing(every("P1Y")), "2025-03-01", {openOne("a"), openOne("b")});
    EXPECT_THROW(windowsIn(twoOpen, "2025-01-01", "2026-01-01"), EngineError);
}

TEST(NextLine, ByStatus) {
    using Key = NextLine::Key;
    const Rule task{every("P1Y"), Mode::task, 0};
    const Rule appointment{every("P1Y"), Mode::appointment, 10};
    // The four dates all differ, so a line that picks the wrong field cannot pass by chance.
    Cycle full = Cycle::make("t1", Status::scheduled);
    full.appointmentDate = day("2025-05-01");
    full.seasonStart = day("2025-04-01");
    full.bookFrom = day("2025-03-15");
    full.momentEnd = day("2025-03-30");
    // Takes the cycle by value, so `full` and `bare` keep their own status for the cases that
    // follow.
    auto with = [](Cycle cycle, Status status) {
        cycle.status = status;
        return cycle;
    };
    // The season start takes precedence over the booking day; clearing it here brings the booking
    // day forward.
    Cycle noSeason = with(full, Status::scheduled);
    noSeason.seasonStart.reset();
    const Cycle bare = Cycle::make("t1", Status::scheduled);
    // For a booked cycle the rule's mode chooses between `planned` and `booked`, with the same
    // date. When the date a status relies on is missing there is no line at all; `needsInput`
    // alone stands without one. Paused, ended and dismissed cycles give nothing even with all
    // dates set.
    struct Case {
        const char* name;
        Cycle cycle;
        Rule rule;
        std::optional<NextLine> expected;
    } cases[] = {
        {"needs input", with(bare, Status::needsInput), task, NextLine{Key::needsInput, {}}},
        {"booked task", with(full, Status::booked), task,
         NextLine{Key::planned, full.appointmentDate}},
        {"booked appointment", with(full, Status::booked), appointment,
         NextLine{Key::booked, full.appointmentDate}},
        {"booked without day", with(bare, Status::booked), appointment, std::nullopt},
        {"scheduled, season first", full, task, NextLine{Key::from, full.seasonStart}},
        {"scheduled, booking day", noSeason, task, NextLine{Key::from, full.bookFrom}},
        {"scheduled without days", bare, task, std::nullopt},
        {"to book", with(full, Status::toBook), appointment, NextLine{Key::before, full.momentEnd}},
        {"to do", with(full, Status::toDo), task, NextLine{Key::before, full.momentEnd}},
        {"to do without end", with(bare, Status::toDo), task, std::nullopt},
        {"overdue", with(full, Status::overdue), task, NextLine{Key::lateSince, full.momentEnd}},
        {"overdue without end", with(bare, Status::overdue), task, std::nullopt},
        {"paused", with(full, Status::paused), task, std::nullopt},
        {"ended", with(full, Status::ended), task, std::nullopt},
        {"dismissed", with(full, Status::dismissed), task, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextLine::make(c.cycle, c.rule), c.expected) << c.name;
    }
}

TEST(YearWindow, JSONForms) {
    expectJSONForm(yearWindow("2025-01-05", "2025-03-01", WindowKind::late, false),
                   R"({"from":"2025-01-05","to":"2025-03-01","kind":"late","projected":false})");
    expectJSONForm(NextLine{NextLine::Key::lateSince, day("2025-01-05")},
                   R"({"key":"lateSince","date":"2025-01-05"})");
    expectJSONForm(NextLine{NextLine::Key::needsInput, std::nullopt}, R"({"key":"needsInput"})");
    // `projected` has to be present even for a current window, and an unknown kind is reported as
    // corrupted data.
    expectKeyedErrors<YearWindow>(
        {{R"({"from":"2025-01-05","to":"2025-03-01","kind":"call"})",
          JSONDecodingError::Kind::keyNotFound, "projected"},
         {R"({"from":"2025-01-05","to":"2025-03-01","kind":"soon","projected":true})",
          JSONDecodingError::Kind::dataCorrupted, "kind"}});
}

} // namespace
} // namespace norvalle
