/*
 * Checks the text keys and parameters of notifications and the requests made for a booked
 * appointment. reminderMessage chooses its key from the mode of the thing and the tone of the
 * step. appointmentRequests builds up to two requests, a week and a day before, and plan later
 * drops those whose time has passed. The messages hold a key and named values, not finished text.
 */
#include "core/planners/NotificationPlanner.hpp"
#include "tests/core/planners/PlannerFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle::NotificationPlanner {
namespace {

TEST(NotificationMessages, SingleReminder) {
    Thing task = openThing("t", date("2026-01-01"), date("2026-02-01"));
    // A task speaks of doing and an appointment of booking. The task message carries no date, even
    // though the thing has an end of the moment.
    task.mode = Mode::task;
    EXPECT_EQ(reminderMessage(task, Tone::soon),
              (Message{"notif.do.soon", {{"title", "Title t"}}}));
    Thing appointment = openThing("a", date("2026-01-01"), date("2026-02-01"));
    EXPECT_EQ(reminderMessage(appointment, Tone::overdue),
              (Message{"notif.book.overdue", {{"title", "Title a"}, {"date", "2026-02-01"}}}));
    EXPECT_EQ(reminderMessage(appointment, Tone::gentle).key, "notif.book.gentle");
    // Without an end there is no date to name, so the parameter is left out and the key stays the
    // same.
    appointment.momentEnd.reset();
    EXPECT_EQ(reminderMessage(appointment, Tone::overdue),
              (Message{"notif.book.overdue", {{"title", "Title a"}}}));
}

TEST(NotificationMessages, AppointmentRequests) {
    Thing thing = openThing("t", date("2026-03-01"), date("2026-03-30"));
    thing.profileId = "ann";
    thing.status = Status::booked;
    thing.appointmentTime = "14:30";
    const CalendarDate appointment = date("2026-03-20");
    Settings both = Settings::defaults();
    both.appointmentReminders = {"18:15", true};

    // The week-before request uses the minute passed in, 600, on 03-13. The day-before one uses
    // the time in the settings: 18:15 is 18 * 60 + 15 = 1095, on 03-19. Both keys carry the day of
    // the appointment, not the day they fire.
    const std::vector<Request> timed = appointmentRequests(thing, appointment, both, 600);
    ASSERT_EQ(timed.size(), 2u);
    EXPECT_EQ(
        timed[0],
        (Request{"w:t:2026-03-20",
                 LocalDateTime{date("2026-03-13"), 600},
                 Kind::appointment,
                 "ann",
                 {"t"},
                 Message{"notif.appointment.weekBefore",
                         {{"title", "Title t"}, {"date", "2026-03-20"}, {"time", "14:30"}}}}));
    EXPECT_EQ(timed[1], (Request{"a:t:2026-03-20",
                                 LocalDateTime{date("2026-03-19"), 1095},
                                 Kind::appointment,
                                 "ann",
                                 {"t"},
                                 Message{"notif.appointment.dayBefore",
                                         {{"title", "Title t"}, {"time", "14:30"}}}}));

    // With no time set, both messages change to the form for a whole day and lose the time
    // parameter, while the requests themselves remain.
    thing.appointmentTime.reset();
    const std::vector<Request> allDay = appointmentRequests(thing, appointment, both, 600);
    ASSERT_EQ(allDay.size(), 2u);
    EXPECT_EQ(allDay[0].message, (Message{"notif.appointment.weekBeforeDay",
                                          {{"title", "Title t"}, {"date", "2026-03-20"}}}));
    EXPECT_EQ(allDay[1].message,
              (Message{"notif.appointment.dayBeforeDay", {{"title", "Title t"}}}));

    Settings unreadable = both;
    // A time that can't be read gives no day-before request, and the week-before one is turned
    // off, so nothing is left.
    unreadable.appointmentReminders = {"6pm", false};
    EXPECT_TRUE(appointmentRequests(thing, appointment, unreadable, 600).empty());
}

TEST(NotificationMessages, AppointmentRemindersInThePlan) {
    Thing thing = openThing("t", date("2026-03-01"), date("2026-03-30"));
    thing.status = Status::booked;
    thing.told = true;
    // Now is 03-10. For 03-11 the reminder is due today at 18:00, minute 1080: at 1079 it still
    // lies ahead, at 1140 it has passed. For 03-16 the week-before day was 03-09, so just the
    // day-before request remains; for 03-18 it is 03-11, and both are planned.
    for (auto [appointment, weekBefore, minutes, expected] :
         std::vector<std::tuple<const char*, bool, int64_t, std::vector<std::string>>>{
             {"2026-03-20", false, 600, {"a:t:2026-03-20"}},
             {"2026-03-11", false, 1079, {"a:t:2026-03-11"}},
             {"2026-03-11", false, 1140, {}},
             {"2026-03-16", true, 600, {"a:t:2026-03-16"}},
             {"2026-03-18", true, 600, {"w:t:2026-03-18", "a:t:2026-03-18"}},
         }) {
        thing.appointmentDate = date(appointment);
        Input input = inputAt(date("2026-03-10"), minutes, {thing});
        input.settings.appointmentReminders.weekBefore = weekBefore;
        const Plan plan = NotificationPlanner::plan(input);
        EXPECT_EQ(keysOf(plan), expected) << appointment << " " << minutes;
        // The case with an empty plan has no such request, hence the check before the time is
        // read.
        if (const Request* dayBefore = findRequest(plan, "a:t:" + std::string(appointment))) {
            EXPECT_EQ(dayBefore->fireAt.minutes, 1080);
        }
    }
}

} // namespace
} // namespace norvalle::NotificationPlanner
