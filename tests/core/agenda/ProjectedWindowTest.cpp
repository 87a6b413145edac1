#include "core/agenda/ProjectedWindow.hpp"

#include "core/calendar/EngineError.hpp"
#include "tests/core/calendar/EngineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace engineFixtures;

ProjectedWindow window(const char* from, const char* due, const char* end) {
    return {day(from), day(due), day(end)};
}

std::vector<ProjectedWindow> project(const EngineInput& input, const char* lastDay) {
    return ProjectedWindow::project(input, day(lastDay));
}

TEST(ProjectedWindow, OnlyFollowedCyclingThingsProject) {
    Tracker paused = thing(every("P1M"));
    paused.state = TrackerState::paused;
    Tracker dismissed = thing(every("P1M"));
    dismissed.state = TrackerState::dismissed;
    const Tracker anchored = thing(Schedule::anchor("k", DateDuration::parse("P1Y"), true));
    struct Case {
        const char* name;
        EngineInput input;
    } cases[] = {
        {"paused", inputFor(paused, "2025-01-01")},
        {"dismissed", inputFor(dismissed, "2025-01-01")},
        {"ended", inputFor(thing(Schedule::once()), "2025-02-01", {doneOn("2025-01-10")})},
        {"needs input", inputFor(anchored, "2025-01-01")},
        {"anchored with its date",
         inputFor(anchored, "2025-01-01", {}, {{"k", day("2025-01-01")}})},
        {"once", inputFor(thing(Schedule::once()), "2025-01-01")},
        {"zero step", inputFor(thing(every("P0D")), "2025-01-01")},
        {"negative step", inputFor(thing(every("-P1M")), "2025-01-01")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(project(c.input, "2030-01-01"), std::vector<ProjectedWindow>{}) << c.name;
    }
    EXPECT_THROW(project(inputFor(thing(every("P1M")), "2025-01-01", {openOne("a"), openOne("b")}),
                         "2030-01-01"),
                 EngineError);
}

TEST(ProjectedWindow, IntervalsStepFromEachClampedDueDay) {
    // Due on January 31: each next due day comes from the previous, clamped one.
    const EngineInput monthly =
        inputFor(thing(every("P1M")), "2025-01-01", {}, {{"due", day("2025-01-31")}});
    EXPECT_EQ(project(monthly, "2025-04-14"),
              (std::vector<ProjectedWindow>{window("2025-02-14", "2025-02-28", "2025-02-28"),
                                            window("2025-03-14", "2025-03-28", "2025-03-28"),
                                            window("2025-04-14", "2025-04-28", "2025-04-28")}));
    EXPECT_EQ(project(monthly, "2025-02-13"), std::vector<ProjectedWindow>{});
}

TEST(ProjectedWindow, IntervalLeadTimesAndAppointments) {
    // Derived lead time 24 (14 + 10): a yearly appointment opens 24 days ahead
    // and closes 10 days before its due day.
    const EngineInput yearly =
        inputFor(thing(every("P1Y"), Mode::appointment, 10), "2025-01-01", {doneOn("2025-01-01")});
    EXPECT_EQ(project(yearly, "2026-12-08"),
              (std::vector<ProjectedWindow>{window("2026-12-08", "2027-01-01", "2026-12-22")}));

    // Fortnightly without a wait: lead 7.
    const EngineInput fortnightly =
        inputFor(thing(every("P2W")), "2025-01-01", {doneOn("2025-01-01")});
    EXPECT_EQ(project(fortnightly, "2025-01-22").front(),
              window("2025-01-22", "2025-01-29", "2025-01-29"));

    // The appointment day is the base, not the due day; a wait longer than the
    // lead time makes the last day to book the window's first day.
    Tracker longWait = thing(every("P1M"), Mode::appointment, 40);
    longWait.leadTimeDays = 5;
    const EngineInput booked = inputFor(longWait, "2025-01-01", {bookedFor("2025-02-10")});
    EXPECT_EQ(project(booked, "2025-03-05"),
              (std::vector<ProjectedWindow>{window("2025-03-05", "2025-03-10", "2025-03-05")}));
}

TEST(ProjectedWindow, NeverMoreThanTheCap) {
    const EngineInput weekly = inputFor(thing(every("P1W")), "2025-01-01");
    const auto windows = project(weekly, "2200-12-31");
    ASSERT_EQ(windows.size(), ProjectedWindow::maxWindows);
    for (std::size_t index = 1; index < windows.size(); ++index) {
        EXPECT_GT(windows[index].due, windows[index - 1].due);
    }
}

TEST(ProjectedWindow, SeasonsKeepTheirStartDay) {
    // A season built in code from February 29 to February 29: the starts keep
    // the 29th in leap years, the due days stay on the 28th once clamped.
    Tracker leapDay = thing(season("01-01", "01-31"));
    leapDay.rule.schedule = Schedule::seasonal(MonthDay{2, 29}, MonthDay{2, 29});
    const auto windows = project(inputFor(leapDay, "2024-01-10"), "2028-12-31");
    ASSERT_EQ(windows.size(), 4u);
    EXPECT_EQ(windows[0], window("2025-02-28", "2025-02-28", "2025-02-28"));
    EXPECT_EQ(windows[2], window("2027-02-28", "2027-02-28", "2027-02-28"));
    EXPECT_EQ(windows[3], window("2028-02-29", "2028-02-28", "2028-02-28"));

    // An appointment season opens the typical wait before its start, never
    // before the previous due day.
    const EngineInput winter =
        inputFor(thing(season("11-01", "02-28"), Mode::appointment, 10), "2025-01-15");
    EXPECT_EQ(project(winter, "2026-10-21"),
              (std::vector<ProjectedWindow>{window("2025-10-22", "2026-02-28", "2026-02-18")}));
}

TEST(ProjectedWindow, JSONForm) {
    const ProjectedWindow value = window("2025-01-01", "2025-01-10", "2025-01-05");
    const JSONValue json = JSONValue::encoding(value);
    EXPECT_EQ(json.canonicalText(),
              R"({"due":"2025-01-10","end":"2025-01-05","from":"2025-01-01"})");
    EXPECT_EQ(json.decoded<ProjectedWindow>(), value);
    JSONValue missing = json;
    missing.erase("end");
    EXPECT_THROW(missing.decoded<ProjectedWindow>(), JSONDecodingError);
}

} // namespace
} // namespace norvalle
