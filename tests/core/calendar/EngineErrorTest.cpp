/*
 * Pins down the calendar engine's fixed values: error codes and texts, configuration numbers,
 * reminder spacing, snooze ends and status sets. The tests share no state, and the longer ones run
 * a local table of cases through one expectation. Expected values are written out as literals, so
 * changing a constant in the engine fails here until the literal is changed too.
 */
#include "core/calendar/EngineError.hpp"

#include "core/calendar/EngineConfig.hpp"
#include "core/calendar/SnoozePeriod.hpp"
#include "core/calendar/StatusSets.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace norvalle {
namespace {

TEST(EngineError, CodesAreSnakeCase) {
    struct Case {
        EngineError error;
        std::string_view code;
    } cases[] = {
        {EngineError::unsupportedSchedule("Interval"), "unsupported_schedule"},
        {EngineError::unsupportedSchedule(""), "unsupported_schedule"},
        {EngineError::completionInFuture(), "completion_in_future"},
        {EngineError::appointmentBeforeBooking(), "appointment_before_booking"},
        {EngineError::bookingInFuture(), "booking_in_future"},
        {EngineError::invalidState(), "invalid_state"},
        {EngineError::invalidDate(), "invalid_date"},
        {EngineError::openOccurrenceExists(), "open_occurrence_exists"},
    };
    // The two unsupportedSchedule rows differ only in their text, one of them empty, and expect
    // the same code: code() depends on the case alone.
    for (const Case& c : cases) {
        EXPECT_EQ(c.error.code(), c.code);
    }
    // Unlike code(), what() appends the schedule text after a colon.
    EXPECT_STREQ(EngineError::unsupportedSchedule("weekly").what(), "unsupported_schedule: weekly");
}

TEST(EngineError, EqualityComparesCaseAndScheduleText) {
    EXPECT_EQ(EngineError::invalidState(), EngineError::invalidState());
    EXPECT_NE(EngineError::invalidState(), EngineError::invalidDate());
    EXPECT_EQ(EngineError::unsupportedSchedule("a"), EngineError::unsupportedSchedule("a"));
    // Same case but different text must compare unequal, so equality can't rest on kind alone.
    EXPECT_NE(EngineError::unsupportedSchedule("a"), EngineError::unsupportedSchedule("b"));
    EXPECT_EQ(EngineError::unsupportedSchedule("a").kind, EngineError::Case::unsupportedSchedule);
    EXPECT_EQ(EngineError::unsupportedSchedule("a").text, "a");
}

TEST(EngineConfig, ReminderSpacingByPhase) {
    // Rows sit on both sides of each phase bound: -15 gives 14 but -14 gives 7, 27 gives 7 but 28
    // gives 14, 90 gives 14 but 91 gives 30. Moving a bound by one day therefore fails a row.
    struct Case {
        int64_t offset, spacing;
    } cases[] = {{-100, 14}, {-15, 14}, {-14, 7}, {0, 7},   {27, 7},
                 {28, 14},   {90, 14},  {91, 30}, {400, 30}};
    for (const Case& c : cases) {
        EXPECT_EQ(EngineConfig::reminderSpacing(c.offset), c.spacing) << c.offset;
    }
}

TEST(EngineConfig, TheNumbersHoldTheTablesValuesInItsOrder) {
    using namespace EngineConfig;
    // Compared by position with the literals below, so a constant added or moved here needs the
    // same change there. For example, widestChip is eleventh and meets 200.0. Integer constants
    // fit in this braced list of doubles only because they are constant expressions; otherwise the
    // narrowing would not compile.
    const std::vector<double> declared = {
        leadSpreadCapDays, maxLeadTimeDays, monthUrgencyDays, quarterUrgencyDays,
        // Read by the planners and views.
        doneTimeMonths, longRhythmDays, presumedTellingDays, timeStepMinutes, chipGroupLines,
        blockTitleLines, widestChip, fewestFloatingLaneRows, floatingLaneRowsWithoutRowHeight,
        minutesPerDay,
        // After the reminder spacing and its phase bounds.
        needsInputRepeatMonths, defaultMaxPerDay, defaultMaxPending, defaultReservedAppointments,
        defaultHorizonDays};
    EXPECT_EQ(declared, (std::vector<double>{14, 365, 30, 91, 12, 60, 14, 30, 2, 2, 200.0, 2, 2,
                                             1440, 1, 2, 60, 20, 60}));
    // As minutes after midnight this runs from 21:00 to 08:00, so the first number is larger than
    // the second.
    EXPECT_EQ(nightMinutes, (std::pair<int64_t, int64_t>(1260, 480)));
    EXPECT_EQ(daytimeMinutes, (std::pair<int64_t, int64_t>(480, 1200)));
}

TEST(SnoozePeriod, EndClampsTheMonth) {
    // February 2025 has no 31st, so the month's end is used; the next two rows cross a year end by
    // month and by seven days.
    EXPECT_EQ(snoozeEnd(SnoozePeriod::month, day("2025-01-31")), day("2025-02-28"));
    EXPECT_EQ(snoozeEnd(SnoozePeriod::month, day("2024-12-15")), day("2025-01-15"));
    EXPECT_EQ(snoozeEnd(SnoozePeriod::week, day("2025-12-28")), day("2026-01-04"));
}

TEST(StatusSets, Members) {
    // Set equality ignores order but fails on a missing or an extra status. By the literals below,
    // the bookmarkable set is the bookable one plus booked, and the snoozable set is the bookable
    // one without scheduled.
    EXPECT_EQ(Engine::appointmentStatuses(), (std::unordered_set<Status>{Status::booked}));
    EXPECT_EQ(Engine::bookableStatuses(),
              (std::unordered_set<Status>{Status::toBook, Status::toDo, Status::overdue,
                                          Status::scheduled}));
    EXPECT_EQ(Engine::bookmarkableStatuses(),
              (std::unordered_set<Status>{Status::scheduled, Status::toBook, Status::toDo,
                                          Status::overdue, Status::booked}));
    EXPECT_EQ(Engine::snoozableStatuses(),
              (std::unordered_set<Status>{Status::toBook, Status::toDo, Status::overdue}));
}

} // namespace
} // namespace norvalle
