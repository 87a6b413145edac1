/*
 * Tests the Cycle value and the rules that read it. The first test covers construction, equality
 * and hashing; the second feeds urgencyFor a status, a snooze flag and an action date relative to
 * a fixed today; the third sets fields on a cycle and reads the properties derived from them. The
 * tables sit on the edges of the rules, so moving a limit by one day fails a case.
 */
#include "core/calendar/Cycle.hpp"

#include "core/calendar/UrgencyRule.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(Cycle, MakeLeavesEveryOptionalAbsent) {
    const Cycle cycle = Cycle::make("t1", Status::scheduled);
    // Equality with a Cycle that has just its trackerId set also pins the default status, which
    // has to be scheduled.
    Cycle expected;
    expected.trackerId = "t1";
    EXPECT_EQ(cycle, expected);
    EXPECT_FALSE(cycle.dueDate || cycle.urgency || cycle.lastDoneOn);
    EXPECT_FALSE(cycle.bookNow || cycle.snoozed || cycle.bookmarked || cycle.presumedDone);

    Cycle other = cycle;
    other.presumedDoneOn = day("2025-01-01");
    EXPECT_NE(cycle, other);
    // Unequal values may share a hash in general; this pair shows that presumedDoneOn takes part
    // in it.
    EXPECT_NE(std::hash<Cycle>{}(cycle), std::hash<Cycle>{}(other));
}

// The limits are inclusive: 0 days or fewer is now, 1 to 30 is month, 31 to 91 is quarter and 92
// is later. An overdue cycle is late whatever its date, unless it is snoozed, when the date
// decides again.
TEST(Cycle, UrgencyCountsDaysToTheActionDate) {
    const CalendarDate today = day("2025-01-01");
    struct Case {
        Status status;
        bool snoozed;
        std::optional<int64_t> daysAhead;
        std::optional<Urgency> urgency;
    } cases[] = {
        {Status::toDo, false, 0, Urgency::now},
        {Status::toDo, false, -5, Urgency::now},
        {Status::toBook, false, 1, Urgency::month},
        {Status::scheduled, false, 30, Urgency::month},
        {Status::scheduled, false, 31, Urgency::quarter},
        {Status::scheduled, false, 91, Urgency::quarter},
        {Status::scheduled, false, 92, Urgency::later},
        {Status::overdue, false, 0, Urgency::late},
        {Status::overdue, false, std::nullopt, Urgency::late},
        {Status::overdue, true, 10, Urgency::month},
        {Status::paused, false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<CalendarDate> actionDate;
        if (c.daysAhead) {
            actionDate = today.addingDays(*c.daysAhead);
        }
        // The -999 only marks a missing date in the failure message.
        EXPECT_EQ(urgencyFor(c.status, c.snoozed, actionDate, today), c.urgency)
            << rawValue(c.status) << " " << c.daysAhead.value_or(-999);
    }
}

TEST(Cycle, DerivedProperties) {
    struct Case {
        Status status;
        bool snoozed;
        bool needsAction;
        bool isLate;
    } cases[] = {
        {Status::toBook, false, true, false},     {Status::toDo, true, false, false},
        {Status::overdue, false, true, true},     {Status::overdue, true, false, false},
        {Status::needsInput, false, true, false}, {Status::booked, false, false, false},
        {Status::scheduled, false, false, false}, {Status::paused, false, false, false},
    };
    for (const Case& c : cases) {
        Cycle cycle = Cycle::make("t", c.status);
        cycle.snoozed = c.snoozed;
        // Set for every status, so that an empty lateSince must come from the status. A snoozed
        // overdue cycle still has a lateSince although isLate is false.
        cycle.momentEnd = day("2025-01-01");
        EXPECT_EQ(cycle.needsAction(), c.needsAction) << rawValue(c.status);
        EXPECT_EQ(cycle.isLate(), c.isLate) << rawValue(c.status);
        EXPECT_EQ(cycle.lateSince().has_value(), c.status == Status::overdue) << rawValue(c.status);
    }
    Cycle overdue = Cycle::make("t", Status::overdue);
    overdue.momentEnd = day("2024-12-31");
    EXPECT_EQ(overdue.lateSince(), day("2024-12-31"));
}

} // namespace
} // namespace norvalle
