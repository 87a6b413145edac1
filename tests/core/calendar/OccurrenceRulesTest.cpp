/*
 * Checks two operations on occurrences: dropping the open ones that a done occurrence names, and
 * completing a booked one on its appointment day. Small builders make open and closed occurrences,
 * and a reducer to ids lets the list cases compare membership and order alone. The appointment
 * cases share a fixture that holds one input, whose tracker rule a test changes before it
 * completes the booked occurrence against it.
 */
#include "core/calendar/DroppingClosed.hpp"
#include "core/calendar/EngineInput.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

Occurrence open(std::string id) {
    return occurrenceWithId(std::move(id));
}

// The completion day is the same for all closed occurrences, so cases differ in id, outcome and
// closes alone. An empty closes means the occurrence names no other one.
Occurrence closed(std::string id, Outcome outcome, std::optional<std::string> closes) {
    Occurrence occurrence = occurrenceWithId(std::move(id));
    occurrence.outcome = outcome;
    occurrence.completedOn = day("2025-01-10");
    occurrence.closes = std::move(closes);
    return occurrence;
}

std::vector<std::string> ids(const std::vector<Occurrence>& occurrences) {
    std::vector<std::string> result;
    for (const Occurrence& occurrence : occurrences) {
        result.push_back(occurrence.id);
    }
    return result;
}

// Both sides matter: the naming occurrence must be done and the named one must still be open.
// Survivors keep their order, so a, c and a done b that closes a give c, b. Where the closer
// stands does not matter, as the last case has an open copy on either side of it.
TEST(DroppingClosed, OnlyDoneOccurrencesHideTheOpenOnesTheyName) {
    struct Case {
        const char* name;
        std::vector<Occurrence> list;
        std::vector<std::string> kept;
    } cases[] = {
        {"nothing closes", {open("a"), closed("b", Outcome::done, {})}, {"a", "b"}},
        {"done closes an open one",
         {open("a"), open("c"), closed("b", Outcome::done, "a")},
         {"c", "b"}},
        {"a skip names nothing", {open("a"), closed("b", Outcome::skipped, "a")}, {"a", "b"}},
        {"a closed occurrence is kept even when named",
         {closed("a", Outcome::missed, {}), closed("b", Outcome::done, "a")},
         {"a", "b"}},
        {"an unknown id changes nothing", {open("a"), closed("b", Outcome::done, "z")}, {"a", "b"}},
        {"every open copy with the id goes",
         {open("a"), closed("b", Outcome::done, "a"), open("a")},
         {"b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ids(Engine::droppingClosed(c.list)), c.kept) << c.name;
    }
}

TEST(DroppingClosed, EngineInputCopyKeepsItsOtherFields) {
    EngineInput input{day("2025-02-01"),
                      onceTask(),
                      {open("a"), closed("b", Outcome::done, "a")},
                      {{"due", day("2025-03-01")}},
                      LocalDateTime{day("2025-02-01"), 600}};
    const EngineInput copy = input.droppingClosed();
    EXPECT_EQ(ids(copy.occurrences), std::vector<std::string>{"b"});
    EXPECT_EQ(copy.today, input.today);
    EXPECT_EQ(copy.tracker, input.tracker);
    EXPECT_EQ(copy.anchors, input.anchors);
    EXPECT_EQ(copy.now, input.now);
    // The input still has both occurrences, so the call works on a copy and leaves its source
    // alone.
    EXPECT_EQ(input.occurrences.size(), 2u);
}

class DoneAtAppointment : public ::testing::Test {
protected:
    Occurrence booked() const {
        Occurrence occurrence = occurrenceWithId("o1");
        occurrence.dueDate = day("2025-01-20");
        occurrence.appointmentDate = day("2025-01-15");
        occurrence.appointmentTime = "10:00";
        occurrence.snoozedUntil = day("2025-01-12");
        occurrence.note = "bring papers";
        return occurrence;
    }
    // Today is one day after the appointment on 2025-01-15, so a completion dated today would show
    // up as 2025-01-16 and fail the comparison.
    EngineInput input{day("2025-01-16"), onceTask(), {}, {{"exam", day("2024-06-01")}}, {}};
};

TEST_F(DoneAtAppointment, CompletesOnTheAppointmentDayAndKeepsTheRest) {
    const Occurrence done = booked().doneAtAppointment(input);
    Occurrence expected = booked();
    expected.outcome = Outcome::done;
    expected.completedOn = day("2025-01-15");
    // The snooze date is the one field that completion clears; due date, appointment and note stay
    // as booked.
    expected.snoozedUntil.reset();
    EXPECT_EQ(done, expected);
}

TEST_F(DoneAtAppointment, RecordsTheAnchorDateOfAnAnchorSchedule) {
    // The date is looked up in the input's anchors by the schedule's name and stored as it stands:
    // the one-year offset is not added to 2024-06-01.
    input.tracker.rule.schedule = Schedule::anchor("exam", DateDuration::make(1, 0, 0, 0), true);
    EXPECT_EQ(booked().doneAtAppointment(input).anchorValue, day("2024-06-01"));

    // The anchors hold no date for this name, so a value left from before must be cleared, not
    // kept.
    input.tracker.rule.schedule = Schedule::anchor("other", DateDuration{}, true);
    Occurrence withAnchor = booked();
    withAnchor.anchorValue = day("2020-01-01");
    EXPECT_EQ(withAnchor.doneAtAppointment(input).anchorValue, std::nullopt);
}

} // namespace
} // namespace norvalle
