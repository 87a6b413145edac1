/*
 * Checks equality and hashing of trackers, occurrences, rules, schedules and actions. Values that
 * compare equal must also hash alike, or hashed containers would fail to find them. Unequal values
 * are tested for inequality alone, because different values may share a hash.
 */
#include "core/calendar/Action.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/calendar/Tracker.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(ThingEquality, EveryFieldCounts) {
    Tracker a = onceTask();
    Tracker b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<Tracker>{}(a), std::hash<Tracker>{}(b));
    b.note = "call first";
    EXPECT_NE(a, b);
    // Starting again from a keeps the note out of the next comparison, so the lead time alone must
    // make the difference.
    b = a;
    // A lead time of 0 is a value of its own and differs from one that is not set.
    b.leadTimeDays = 0;
    EXPECT_NE(a, b);

    Occurrence first = occurrenceWithId("o1");
    Occurrence second = first;
    EXPECT_EQ(std::hash<Occurrence>{}(first), std::hash<Occurrence>{}(second));
    second.note = "late";
    EXPECT_NE(first, second);
}

TEST(ThingEquality, TextsCompareUnderCanonicalEquivalence) {
    Tracker composed = onceTask();
    // The accented letter is one code point here and a plain e plus a combining accent below, so
    // the texts have 5 and 6 bytes. Hashing must treat both forms alike too, not just equality.
    composed.title = "Caf\xC3\xA9";
    Tracker decomposed = composed;
    decomposed.title = "Cafe\xCC\x81";
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(std::hash<Tracker>{}(composed), std::hash<Tracker>{}(decomposed));

    Occurrence first = occurrenceWithId("o1");
    first.note = "d\xC3\xA9j\xC3\xA0";
    Occurrence second = first;
    second.note = "de\xCC\x81ja\xCC\x80";
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::hash<Occurrence>{}(first), std::hash<Occurrence>{}(second));
    // Equivalence covers the encoding of accents, not their absence.
    second.note = "deja";
    EXPECT_NE(first, second);
}

TEST(ThingEquality, SchedulesCompareCaseAndPayloadFieldByField) {
    // Durations are not normalised before comparison: 12 months differ from 1 year, and 1 week
    // differs from 7 days.
    const Rule twelveMonths{Schedule::interval(DateDuration::make(0, 12, 0, 0)), Mode::task, 0};
    const Rule oneYear{Schedule::interval(DateDuration::make(1, 0, 0, 0)), Mode::task, 0};
    EXPECT_NE(twelveMonths, oneYear);
    EXPECT_NE(Schedule::interval(DateDuration::make(0, 0, 1, 0)),
              Schedule::interval(DateDuration::make(0, 0, 0, 7)));
    EXPECT_EQ(Schedule::anchor("exam", DateDuration{}, true),
              Schedule::anchor("exam", DateDuration{}, true));
    EXPECT_NE(Schedule::anchor("exam", DateDuration{}, true),
              Schedule::anchor("exam", DateDuration{}, false));
    // The schedule kind counts even when the interval holds an empty duration.
    EXPECT_NE(Schedule::once(), Schedule::interval(DateDuration{}));
    EXPECT_EQ(std::hash<Schedule>{}(Schedule::seasonal({11, 15}, {2, 28})),
              std::hash<Schedule>{}(Schedule::seasonal({11, 15}, {2, 28})));
    EXPECT_EQ(Schedule::seasonal({11, 15}, {2, 28}).kind(), Schedule::Kind::seasonal);
}

TEST(ThingEquality, ActionsCompareCaseAndPayload) {
    EXPECT_EQ(Action::book(day("2025-03-01")), Action::book(day("2025-03-01")));
    EXPECT_NE(Action::book(day("2025-03-01")), Action::book(day("2025-03-01"), "09:00"));
    EXPECT_NE(Action::bookmark(true), Action::bookmark(false));
    EXPECT_NE(Action::cancelAppointment(), Action::skipCycle());
    EXPECT_EQ(Action::notDone().kind(), Action::Kind::notDone);
}

} // namespace
} // namespace norvalle
