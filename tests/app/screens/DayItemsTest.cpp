/*
 * Checks the calls a month's day goes through: listing its items, finding the event an item shows,
 * choosing or opening it, dragging it and making a new event. Each test puts things and events
 * into the fixture, reads them back through the model, and compares item ids or what the session
 * holds afterwards. Choosing and opening return nothing here, so their effect is read from the
 * session. A thing is stored before it is booked, and an event added before a booking is linked to
 * it, since each later step takes the earlier one's id.
 */
#include "app/screens/DayItems.hpp"

#include "app/agenda/WholeDayEntries.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"

#include <gmock/gmock.h>

namespace norvalle {
namespace {

class DayItemsTest : public AgendaFixture {
protected:
    // An id begins with its item's kind, as in "done-o-done", so one comparison of this list
    // checks kinds, order and count together.
    std::vector<std::string> idsOn(const char* dayText) const {
        std::vector<std::string> ids;
        for (const DayItem& item : dayItems(*model, day(dayText)))
            ids.push_back(item.id());
        return ids;
    }

    // A block from 540 to 600 minutes after midnight whose source stays unset, so that there is no
    // agenda event behind it to select, open or drag.
    static GridEvent timedWithoutSource() {
        GridEvent event;
        event.id = "demo-1";
        event.title = "Demo";
        event.start = WallTime{9 * 60};
        event.end = WallTime{10 * 60};
        return event;
    }
};

TEST_F(DayItemsTest, ADayListsPlannedDoneWholeDayThenTimedEventsByStart) {
    store(appointment("t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-14"), "11:00"), "t-dentist"));
    store(task("t-ficus"), {ActionFixture::doneOn("o-done", "2025-03-14", "2025-03-14")});
    // Added before the earlier Standup, so the order by start cannot come from the order of
    // adding.
    const std::string late =
        addEvent("Review", parisTime("2025-03-14", 14), parisTime("2025-03-14", 15));
    const std::string early =
        addEvent("Standup", parisTime("2025-03-14", 9, 30), parisTime("2025-03-14", 10));
    // Added last and yet expected before both timed events: whole-day items go first whatever
    // their place in the store.
    const std::string fair =
        addEvent("Fair", parisTime("2025-03-14", 0), parisTime("2025-03-14", 23, 59), true);
    using ::testing::StartsWith;
    EXPECT_THAT(idsOn("2025-03-14"), ::testing::ElementsAre("appointment-t-dentist", "done-o-done",
                                                            StartsWith("allday-" + fair + "-"),
                                                            StartsWith("timed-" + early + "-"),
                                                            StartsWith("timed-" + late + "-")));
    EXPECT_TRUE(idsOn("2025-03-13").empty());
}

// The week's lane and the month's cells list the same whole-day items side by side in
// one program: a birthday, a trip over the week's end and a completion without a time.
TEST_F(DayItemsTest, TheWeekLaneAndTheMonthCellsListTheSameWholeDayItems) {
    store(task("t-ficus"), {ActionFixture::doneOn("o-untimed", "2025-03-11", "2025-03-11")});
    // Starts and ends at the same midnight: a whole-day event without length must still take its
    // day.
    const std::string birthday =
        addEvent("Birthday", parisTime("2025-03-12", 0), parisTime("2025-03-12", 0), true);
    // Runs from Saturday to Monday, past the Sunday that ends the lane's week. The lane lists it
    // once, while the month lists it on each of its three days, the 17th included.
    const std::string trip =
        addEvent("Trip", parisTime("2025-03-15", 0), parisTime("2025-03-17", 23, 59), true);

    const std::vector<WholeDayEntry> entries = wholeDayEntries(*model, model->weekDays());
    std::vector<std::string> laneTitles;
    // Events are compared by title and other entries by id, which for a completion is the very id
    // the month's cell gives.
    for (const WholeDayEntry& entry : entries) {
        if (const auto* event = std::get_if<AgendaEvent>(&entry.item))
            laneTitles.push_back(event->title);
        else
            laneTitles.push_back(entry.id());
    }
    EXPECT_THAT(laneTitles, ::testing::ElementsAre("done-o-untimed", "Birthday", "Trip"));

    using ::testing::ElementsAre;
    using ::testing::StartsWith;
    EXPECT_THAT(idsOn("2025-03-11"), ElementsAre("done-o-untimed"));
    EXPECT_THAT(idsOn("2025-03-12"), ElementsAre(StartsWith("allday-" + birthday + "-")));
    for (const char* tripDay : {"2025-03-15", "2025-03-16", "2025-03-17"})
        EXPECT_THAT(idsOn(tripDay), ElementsAre(StartsWith("allday-" + trip + "-"))) << tripDay;
}

// Series whose occurrences overlap one another, beside events of another calendar: a
// daily course of the family calendar lasting three days, and a daily whole-day retreat
// lasting two. On Friday, three pieces of the course and two of the retreat overlap: each
// is an item of the month's day and each retreat a bar of the week's lane.
TEST_F(DayItemsTest, ASeriesOverlappingItselfListsEachOccurrenceInTheMonthAndTheWeekLane) {
    StoreEvent course;
    course.calendarId = "cal-family";
    course.title = "Course";
    course.start = parisTime("2025-03-12", 8);
    // Each occurrence lasts until 8:00 three days later, so those of the 12th, 13th and 14th all
    // touch Friday the 14th.
    course.end = *course.start + std::chrono::days{3};
    const std::string courseId = calendars->addSeries(
        course, {*course.start, parisTime("2025-03-13", 8), parisTime("2025-03-14", 8)});
    StoreEvent retreat;
    retreat.calendarId = "cal-family";
    retreat.title = "Retreat";
    retreat.isAllDay = true;
    retreat.start = parisTime("2025-03-13", 0);
    // The first retreat covers the 13th and 14th and its repeat the 14th and 15th, so Friday is
    // the one day they share.
    retreat.end = parisTime("2025-03-14", 23, 59);
    const std::string retreatId =
        calendars->addSeries(retreat, {*retreat.start, parisTime("2025-03-14", 0)});
    const std::string review =
        addEvent("Review", parisTime("2025-03-14", 14), parisTime("2025-03-14", 15));
    const std::string fair =
        addEvent("Fair", parisTime("2025-03-14", 0), parisTime("2025-03-14", 23, 59), true);

    using ::testing::ElementsAre;
    using ::testing::StartsWith;
    // Repeats follow the other items even where they start sooner: the course's third occurrence
    // begins at 8:00 and still comes after the review of 14:00.
    EXPECT_THAT(idsOn("2025-03-14"),
                ElementsAre(StartsWith("allday-" + retreatId + "-"), StartsWith("allday-" + fair),
                            StartsWith("allday-" + retreatId + "-"),
                            StartsWith("timed-" + courseId + "-"), StartsWith("timed-" + review),
                            StartsWith("timed-" + courseId + "-"),
                            StartsWith("timed-" + courseId + "-")))
        << "the first of a series' overlapping occurrences among the others, its repeats after";
    // The expected ids name only the series, so they would also match one occurrence listed three
    // times. The occurrence starts tell the three apart.
    std::vector<Instant> courseStarts;
    for (const DayItem& item : dayItems(*model, day("2025-03-14")))
        if (const std::optional<AgendaEvent> shown = shownEvent(*model, item);
            shown && shown->title == "Course")
            courseStarts.push_back(shown->occurrenceStart);
    EXPECT_THAT(courseStarts,
                ElementsAre(*course.start, parisTime("2025-03-13", 8), parisTime("2025-03-14", 8)))
        << "each occurrence, by start";
    EXPECT_THAT(idsOn("2025-03-11"), ::testing::IsEmpty());

    // Columns count from 0 on Monday, so "3-4" is Thursday to Friday. All three bars meet in
    // column 4 and therefore need three rows. The course is timed and has no bar; std::get would
    // throw on an entry that is not an event.
    std::vector<std::string> laneTitles;
    for (const WholeDayEntry& entry : wholeDayEntries(*model, model->weekDays()))
        laneTitles.push_back(std::get<AgendaEvent>(entry.item).title + " " +
                             std::to_string(entry.placement.first) + "-" +
                             std::to_string(entry.placement.last) + " row " +
                             std::to_string(entry.placement.row));
    EXPECT_THAT(laneTitles, ElementsAre("Retreat 3-4 row 0", "Retreat 4-5 row 1", "Fair 4-4 row 2"))
        << "Friday's retreat beside Thursday's, which it overlaps";
}

TEST_F(DayItemsTest, APlannedThingShowsAndOpensItsLinkedEvent) {
    store(appointment("t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-15"), "09:00"), "t-dentist"));
    const DayItem unlinked = dayItems(*model, day("2025-03-15")).front();
    // A booking without a linked event shows none, and opening it falls back on the thing's own
    // sheet.
    EXPECT_FALSE(shownEvent(*model, unlinked));
    openDayItem(*model, unlinked);
    EXPECT_EQ(model->session().selectedTrackerId(), "t-dentist") << "its sheet, without event";

    // At 14:30, not at the booked 09:00, so a match by time cannot stand in for the link.
    const std::string eventId =
        addEvent("Dentist", parisTime("2025-03-15", 14, 30), parisTime("2025-03-15", 15, 15));
    linkBooking("t-dentist", eventId);
    // Listed again, because the item above was made before the link existed.
    const DayItem linked = dayItems(*model, day("2025-03-15")).front();
    const std::optional<AgendaEvent> event = shownEvent(*model, linked);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->eventIdentifier, eventId);
    openDayItem(*model, linked);
    ASSERT_TRUE(model->session().eventSheet());
    // Null if the sheet is of another kind, such as one for a new event.
    const auto* edit = std::get_if<EventSheet::Edit>(&model->session().eventSheet()->value);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->event.eventIdentifier, eventId);
}

TEST_F(DayItemsTest, ChoosingSelectsTheItemAndADoneThingChoosesItsThing) {
    store(task("t-ficus"), {ActionFixture::doneOn("o-done", "2025-03-14", "2025-03-14")});
    const DayItem done = dayItems(*model, day("2025-03-14")).front();
    chooseDayItem(*model, done);
    // The selection holds the completion, while the chosen thing is the one it belongs to; opening
    // then selects that thing for its sheet.
    EXPECT_EQ(model->session().selection(), (Selection{Selection::Done{"o-done"}}));
    EXPECT_EQ(model->session().chosenTrackerId(), "t-ficus");
    openDayItem(*model, done);
    EXPECT_EQ(model->session().selectedTrackerId(), "t-ficus");

    clearDaySelection(*model);
    EXPECT_FALSE(model->session().selection());
    EXPECT_FALSE(model->session().chosenTrackerId());
}

TEST_F(DayItemsTest, ATimedBlockWithoutEventAnswersToNothing) {
    const DayItem demo{timedWithoutSource()};
    EXPECT_EQ(demo.id(), "timed-demo-1");
    EXPECT_FALSE(demo.selection());
    // Both calls must accept an item without a selection and leave the session as it was.
    chooseDayItem(*model, demo);
    openDayItem(*model, demo);
    EXPECT_FALSE(model->session().selection());
    EXPECT_FALSE(model->session().eventSheet());
    EXPECT_FALSE(
        monthEventPayload(*model, demo.selection() ? std::nullopt : std::optional<AgendaEvent>{}));
}

TEST_F(DayItemsTest, ATimedEventDragsItsIdOnlyWhenTheGridMayMoveIt) {
    addEvent("Standup", parisTime("2025-03-14", 9, 30), parisTime("2025-03-14", 10));
    const auto source = model->gridEvents(day("2025-03-14")).front().source;
    ASSERT_TRUE(source);
    const std::optional<AgendaEvent> event = *source;
    EXPECT_FALSE(monthEventPayload(*model, event)) << "a calendar the program does not write";
    // Only this choice changes between the two checks. The event is the same copy, so whether it
    // may be dragged depends on the model at the time of the call.
    model->setMainAgendaChoice(MainAgendaChoice::calendar("cal-work"));
    EXPECT_EQ(monthEventPayload(*model, event), "event:" + event->id);
    EXPECT_FALSE(monthEventPayload(*model, std::nullopt));
}

TEST_F(DayItemsTest, ANewEventOpensOnTheDayAtTheSlotRulesStartAndLength) {
    openNewEventOn(*model, day("2025-03-20"));
    ASSERT_TRUE(model->session().eventSheet());
    const auto* made = std::get_if<EventSheet::New>(&model->session().eventSheet()->value);
    ASSERT_TRUE(made);
    // The day comes from the argument, while start and length are compared with the model's own
    // slot rules, so other defaults would not break the test.
    EXPECT_EQ(made->day, day("2025-03-20"));
    EXPECT_EQ(made->time, WallTime::read(model->slotRules().defaultStart));
    EXPECT_EQ(made->minutes, model->slotRules().durationMinutes);
}

} // namespace
} // namespace norvalle
