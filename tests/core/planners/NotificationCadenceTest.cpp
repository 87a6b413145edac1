/*
 * Checks on which days a thing is brought to mind and which of those days reach a plan. steps
 * walks a cadence from the start day to a given end, and each step has a tone that depends on
 * where it lies relative to the end of the moment. plan turns the steps into requests at the
 * reminder time, keeping those after the present minute and within the horizon. As the cadence is
 * counted from the start day, planning again on another day does not shift the dates.
 */
#include "core/planners/NotificationPlanner.hpp"
#include "tests/core/planners/PlannerFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle::NotificationPlanner {
namespace {

TEST(NotificationSteps, CadenceTightensThenLoosens) {
    // The gap follows from where a step stands. Day 78, 22 days before the end of the moment,
    // still waits 14 days; day 92, 8 days before it, waits 7. Past the end it stays at 7 up to day
    // 134, then becomes 14, and after day 204 it is 30, giving 234. The next would be 264, beyond
    // 240.
    const std::vector<Step> found = steps(CalendarDate{50}, CalendarDate{100}, CalendarDate{240});
    std::vector<Step> expected;
    for (int64_t dayNumber : {50, 64, 78}) {
        expected.push_back({CalendarDate{dayNumber}, Tone::gentle});
    }
    for (int64_t dayNumber : {92, 99}) {
        expected.push_back({CalendarDate{dayNumber}, Tone::soon});
    }
    for (int64_t dayNumber : {106, 113, 120, 127, 134, 148, 162, 176, 190, 204, 234}) {
        expected.push_back({CalendarDate{dayNumber}, Tone::overdue});
    }
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(steps(CalendarDate{50}, CalendarDate{100}, CalendarDate{49}).empty());
    // The end day is included, so a window that starts and ends on day 50 still has one step.
    EXPECT_EQ(steps(CalendarDate{50}, CalendarDate{100}, CalendarDate{50}).size(), 1u);
}

TEST(NotificationPlan, PhaseIsFixedByTheStartDay) {
    // Started on day 50 with the moment ending on day 100; planned on day 120.
    Input input =
        inputAt(CalendarDate{120}, 600, {openThing("t", CalendarDate{50}, CalendarDate{100})});
    const Plan plan = NotificationPlanner::plan(input);
    // These are days 127, 134, 148, 162 and 176, the same as in the cadence counted from day 50.
    // Counting from today, day 120, would move them. The next step, day 190, lies past the horizon
    // of 60 days.
    EXPECT_EQ(keysOf(plan),
              (std::vector<std::string>{"r:me:1970-05-08", "r:me:1970-05-15", "r:me:1970-05-29",
                                        "r:me:1970-06-12", "r:me:1970-06-26"}));
    // Day 127 onwards: today's step at 09:30 has passed at 10:00.
    const Request& first = plan.requests.front();
    EXPECT_EQ(first.fireAt, (LocalDateTime{CalendarDate{127}, 570}));
    EXPECT_EQ(first.kind, Kind::reminder);
    EXPECT_EQ(first.profileId, "me");
    EXPECT_EQ(first.trackerIds, std::vector<std::string>{"t"});
    EXPECT_EQ(first.message,
              (Message{"notif.book.overdue", {{"title", "Title t"}, {"date", "1970-04-11"}}}));
    EXPECT_FALSE(plan.truncated);
    EXPECT_EQ(NotificationPlanner::plan(input), plan);
}

TEST(NotificationPlan, FiresOnlyStrictlyAfterNow) {
    const Thing thing = openThing("t", date("2026-03-10"), date("2026-06-30"));
    // The reminder is due at 09:30, minute 570. At 569 today's still lies ahead; at 570 it is not
    // later than now, so the first one is the next gentle step, 14 days on.
    for (auto [minutes, firstKey] : std::vector<std::pair<int64_t, std::string>>{
             {569, "r:me:2026-03-10"}, {570, "r:me:2026-03-24"}}) {
        const Plan plan = NotificationPlanner::plan(inputAt(date("2026-03-10"), minutes, {thing}));
        ASSERT_FALSE(plan.requests.empty());
        EXPECT_EQ(plan.requests.front().key, firstKey) << minutes;
    }
}

TEST(NotificationPlan, ToneChangesKeepTheKey) {
    Thing early = openThing("t", date("2026-03-10"), date("2026-06-30"));
    Thing late = early;
    // An end before the start makes the first step overdue at once. The key is built from profile
    // and day, so the text may change while the request keeps its identity.
    late.momentEnd = date("2026-03-01");
    const Plan before = NotificationPlanner::plan(inputAt(date("2026-03-09"), 600, {early}));
    const Plan after = NotificationPlanner::plan(inputAt(date("2026-03-09"), 600, {late}));
    EXPECT_EQ(before.requests.front().key, after.requests.front().key);
    EXPECT_EQ(before.requests.front().message.key, "notif.book.gentle");
    EXPECT_EQ(after.requests.front().message.key, "notif.book.overdue");
}

TEST(NotificationPlan, ReminderWindow) {
    const CalendarDate today = date("2026-03-10");
    Thing snoozed = openThing("snoozed", date("2026-03-01"), date("2026-06-30"));
    snoozed.snoozedUntil = date("2026-03-20");
    Thing noEnd = openThing("noEnd", today, today);
    noEnd.momentEnd.reset();
    Thing seasonal = openThing("seasonal", today, date("2026-03-20"));
    seasonal.seasonal = true;
    Thing overdue = openThing("overdue", date("2026-01-01"), date("2026-02-01"));
    Thing booked = openThing("booked", today, date("2026-03-20"));
    booked.status = Status::booked;

    // Plans at 10:00, after the reminder time of 09:30, so a step that falls on today never
    // appears in these lists.
    auto daysOf = [&](const Thing& thing) {
        Input input = inputAt(today, 600, {thing});
        // Without the day-before reminder, an appointment can't add days to the list.
        input.settings.appointmentReminders.dayBefore.reset();
        std::vector<std::string> days;
        for (const Request& request : NotificationPlanner::plan(input).requests) {
            days.push_back(request.fireAt.date.description());
        }
        return days;
    };
    // The cadence from 03-01 would give 03-15 and 03-29. The first reminder instead falls on the
    // very day the snooze ends.
    EXPECT_EQ(daysOf(snoozed).front(), "2026-03-20");
    EXPECT_TRUE(daysOf(noEnd).empty());
    EXPECT_TRUE(daysOf(booked).empty());
    // Seasonal: 03-10 (soon, weekly), 03-17, then nothing after the 20th.
    EXPECT_EQ(daysOf(seasonal), (std::vector<std::string>{"2026-03-17"}));
    // Not seasonal: fortnightly overdue reminders in the phase of 2026-01-01 go on up to
    // the horizon end (2026-05-09).
    EXPECT_EQ(daysOf(overdue),
              (std::vector<std::string>{"2026-03-19", "2026-04-02", "2026-04-16", "2026-04-30"}));
}

TEST(NotificationPlan, HorizonAndReminderTime) {
    const CalendarDate today = date("2026-03-10");
    Input input = inputAt(today, 480, {openThing("t", today, date("2026-03-12"))});
    // A horizon of zero still takes in today. At 08:00 the reminder of 09:30 lies ahead, while the
    // next step, a week later, is out of reach.
    input.limits.horizonDays = 0;
    input.settings.reminderTime = "";
    const Plan plan = NotificationPlanner::plan(input);
    ASSERT_EQ(plan.requests.size(), 1u);
    EXPECT_EQ(plan.requests[0].fireAt, (LocalDateTime{today, 570}));
}

} // namespace
} // namespace norvalle::NotificationPlanner
