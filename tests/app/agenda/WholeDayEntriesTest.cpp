/*
 * Checks how the model's all-day events and untimed completions become entries placed on the
 * columns of a week. Most cases fill the fixture's model, ask for the entries of its week and read
 * each placement as day indexes, with Monday 10 March 2025 as 0. The rule for which days an event
 * covers is also tested alone, on an event built by hand.
 */
#include "app/agenda/WholeDayEntries.hpp"

#include "tests/app/agenda/AgendaFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class WholeDayEntriesTest : public AgendaFixture {
protected:
    std::vector<CalendarDate> week() const { return model->weekDays(); }
};

TEST_F(WholeDayEntriesTest, AnEventOverTwoDaysIsOneEntry) {
    addEvent("Fair", parisTime("2025-03-10", 0), parisTime("2025-03-11", 23, 59), true);
    // Start and end are the same instant, and the event still covers its one day.
    addEvent("Holiday", parisTime("2025-03-13", 0), parisTime("2025-03-13", 0), true);
    const std::vector<WholeDayEntry> entries = wholeDayEntries(*model, week());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(std::get<AgendaEvent>(entries[0].item).title, "Fair");
    EXPECT_EQ(entries[0].placement.first, 0);
    EXPECT_EQ(entries[0].placement.last, 1) << "Monday and Tuesday";
    EXPECT_EQ(std::get<AgendaEvent>(entries[1].item).title, "Holiday");
    EXPECT_EQ(entries[1].placement.first, 3);
    EXPECT_EQ(entries[1].placement.last, 3) << "Thursday alone";
    EXPECT_TRUE(entries[0].id().starts_with("event-"));
    // The start in seconds closes the id, so occurrences of one event on different days get
    // different ids.
    EXPECT_TRUE(entries[0].id().ends_with(
        "-" + std::to_string(secondsOf(parisTime("2025-03-10", 0))) + ".0"));
}

TEST_F(WholeDayEntriesTest, AnEventEndingAtMidnightDoesNotCoverTheDayItOpens) {
    const DayBridge paris("Europe/Paris");
    AgendaEvent event;
    event.occurrenceStart = parisTime("2025-03-10", 0);
    // The end is exclusive: midnight opening 11 March leaves the event on 10 March alone.
    event.occurrenceEnd = parisTime("2025-03-11", 0);
    EXPECT_EQ(wholeDayEventDays(paris, event), std::pair(day("2025-03-10"), day("2025-03-10")));
    // An end before the start must not give a reversed range, so the last day is held at the
    // first.
    event.occurrenceEnd = event.occurrenceStart - std::chrono::hours(1);
    EXPECT_EQ(wholeDayEventDays(paris, event), std::pair(day("2025-03-10"), day("2025-03-10")))
        << "an end before the start";
}

TEST_F(WholeDayEntriesTest, EventsComeFirstThenEachDaysWholeDaySlotsAndUntimedCompletions) {
    store(task("t-ficus"), {ActionFixture::doneOn("o-untimed", "2025-03-11", "2025-03-11")});
    addEvent("Fair", parisTime("2025-03-12", 0), parisTime("2025-03-12", 0), true);
    const std::vector<WholeDayEntry> entries = wholeDayEntries(*model, week());
    ASSERT_EQ(entries.size(), 2u);
    // The completion on Tuesday, column 1, comes before the event on Wednesday, column 2.
    EXPECT_TRUE(std::holds_alternative<DoneSlot>(entries[0].item)) << "placed by first day";
    EXPECT_EQ(entries[0].id(), "done-o-untimed");
    EXPECT_EQ(entries[0].placement.first, 1);
    EXPECT_EQ(entries[1].placement.first, 2);
    EXPECT_TRUE(wholeDayEntries(*model, {}).empty());
}

} // namespace
} // namespace norvalle
