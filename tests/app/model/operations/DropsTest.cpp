/*
 * Drops things, done slots and calendar events on the agenda and checks what the model makes of
 * each drop. Drops of things and done slots change nothing at once: they leave a pending answer in
 * the session, which the tests read back. A one-off event is written to the calendar store
 * straight away with an undo step, while a repeating one waits for an answer first. Expected
 * results lean on the fixture's fixed clock, 14 March 2025 at 10:26 in Paris, and times are
 * minutes from midnight.
 */
#include "app/model/session/AppSession.hpp"
#include "tests/app/model/operations/DropsFixture.hpp"
#include "tests/support/ParisClockChanges.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using DropsTest = DropsFixture;
using Minutes = std::pair<std::int64_t, std::int64_t>;

// Which pending answer a drop left.
enum class Left { none, move, completion, place, replan };

// Returns the first pending answer found, in this fixed order, so a stale one hides a newer one
// further down: an old move would mask a fresh completion. Callers therefore clear the answers
// before each drop.
Left leftBy(const AppModel& model) {
    if (model.session().pendingMove())
        return Left::move;
    if (model.session().pendingCompletion())
        return Left::completion;
    if (model.session().pendingPlace())
        return Left::place;
    if (model.session().pendingReplan())
        return Left::replan;
    return Left::none;
}

// One row of the thing-drop table. An empty time is a drop on the day as a whole, which is not the
// same as a drop at the appointment's own time.
struct ThingDrop {
    const char* label;
    const char* trackerId;
    const char* day;
    std::optional<WallTime> time;
    DropResult result;
    Left left;
};

TEST_F(DropsTest, AThingDropAsksUnlessItLandsWhereTheThingIs) {
    // Past and future are judged to the minute: 08:00 on 14 March is minute 480, before the
    // current minute 626, so that drop becomes a completion although the day is today. The
    // boiler's booking at 09:00 counts as unchanged only when day and time both match; its day
    // without a time still asks for a move.
    const ThingDrop drops[] = {
        {"an appointment thing booked on a future day", "t-dentist", "2025-03-18", std::nullopt,
         DropResult::asking, Left::place},
        {"a task planned at a time", "t-ficus", "2025-03-18", at(9), DropResult::asking,
         Left::place},
        {"a book drop on a past day becomes a completion", "t-dentist", "2025-03-12", std::nullopt,
         DropResult::asking, Left::completion},
        {"a book drop earlier today becomes a completion", "t-dentist", "2025-03-14", at(8),
         DropResult::asking, Left::completion},
        {"on its appointment at its time", "t-boiler", "2025-03-20", at(9), DropResult::unchanged,
         Left::none},
        {"on its appointment day without the time", "t-boiler", "2025-03-20", std::nullopt,
         DropResult::asking, Left::move},
        {"a booked thing moved later", "t-boiler", "2025-03-25", at(11), DropResult::asking,
         Left::move},
        {"a booked thing dropped into the past", "t-boiler", "2025-03-11", std::nullopt,
         DropResult::asking, Left::completion},
        {"a thing the model does not hold", "t-gone", "2025-03-18", std::nullopt,
         DropResult::refused, Left::none},
    };
    for (const ThingDrop& drop : drops) {
        // Without this reset, the completion left by the "earlier today" row would still be there
        // for the next row, which expects no answer at all.
        model->session().setPendingMove(std::nullopt);
        model->session().setPendingCompletion(std::nullopt);
        model->session().setPendingPlace(std::nullopt);
        EXPECT_EQ(model->dropThing(drop.trackerId, day(drop.day), drop.time), drop.result)
            << drop.label;
        EXPECT_EQ(leftBy(*model), drop.left) << drop.label;
    }
}

TEST_F(DropsTest, TheRecordedAnswersCarryWhatTheDialogShows) {
    model->dropThing("t-ficus", day("2025-03-18"), std::nullopt);
    ASSERT_TRUE(model->session().pendingPlace());
    EXPECT_TRUE(model->session().pendingPlace()->isTask) << "a plan drop";
    EXPECT_TRUE(model->session().pendingPlace()->then) << "when the thing then comes back";
    // The new answer replaces the ficus's, so the check below reads the dentist's booking.
    model->dropThing("t-dentist", day("2025-03-18"), at(10));
    EXPECT_FALSE(model->session().pendingPlace()->isTask) << "a booking";

    model->dropThing("t-boiler", day("2025-03-25"), at(11));
    ASSERT_TRUE(model->session().pendingMove());
    const PendingMove& move = *model->session().pendingMove();
    // The origin comes from the booking the fixture made, 20 March at 09:00, while the action
    // carries the target with its time as text: minute 660 becomes "11:00".
    EXPECT_EQ(std::tuple(move.title, move.fromDay, move.fromTime),
              std::tuple("Boiler", day("2025-03-20"), std::optional(at(9))));
    EXPECT_EQ(move.action, (Action{Action::Reschedule{day("2025-03-25"), "11:00"}}));
}

TEST_F(DropsTest, DoneSlotDropsMoveEarlierAndReplanLater) {
    // The completion is on 10 March with no time, so dropping it there without a time changes
    // nothing, while 08:00 on that day does. On today's date the clock decides: 09:00 is minute
    // 540, before 626, and corrects the completion; 11:00 is minute 660, still to come, and plans
    // the thing again.
    const struct {
        const char* label;
        const char* occurrenceId;
        const char* day;
        std::optional<WallTime> time;
        DropResult result;
        Left left;
    } drops[] = {
        {"its own day without a time", "o-done", "2025-03-10", std::nullopt, DropResult::unchanged,
         Left::none},
        {"its own day at a time", "o-done", "2025-03-10", at(8), DropResult::asking, Left::move},
        {"an earlier day", "o-done", "2025-03-07", std::nullopt, DropResult::asking, Left::move},
        {"a later day", "o-done", "2025-03-17", std::nullopt, DropResult::asking, Left::replan},
        {"later today", "o-done", "2025-03-14", at(11), DropResult::asking, Left::replan},
        {"earlier today", "o-done", "2025-03-14", at(9), DropResult::asking, Left::move},
        {"a slot the model does not hold", "o-gone", "2025-03-07", std::nullopt,
         DropResult::refused, Left::none},
    };
    for (const auto& drop : drops) {
        // leftBy looks at moves before replans, so the move left by "an earlier day" would hide
        // the replan expected from "a later day".
        model->session().setPendingMove(std::nullopt);
        model->session().setPendingReplan(std::nullopt);
        EXPECT_EQ(model->dropDoneSlot(drop.occurrenceId, day(drop.day), drop.time), drop.result)
            << drop.label;
        EXPECT_EQ(leftBy(*model), drop.left) << drop.label;
    }

    model->dropDoneSlot("o-done", day("2025-03-07"), at(18));
    EXPECT_EQ(model->session().pendingMove()->action,
              (Action{Action::EditCompletion{"o-done", day("2025-03-07"), "18:00"}}));
    model->dropDoneSlot("o-done", day("2025-03-17"), std::nullopt);
    EXPECT_TRUE(model->session().pendingReplan()->isTask) << "the ficus is a task";
}

TEST_F(DropsTest, TheDraggedDropKindFollowsTheDoneSlotFirst) {
    // The boiler already has an appointment, so dragging it means rescheduling.
    model->session().setDraggingTrackerId("t-boiler");
    EXPECT_EQ(model->draggedWeekDrop(), WeekDrop::reschedule);
    model->session().setDraggingDoneId("o-done");
    EXPECT_EQ(model->draggedWeekDrop(), WeekDrop::done) << "even with a thing still set";
    // The done slot has to be cleared first, or it would go on deciding the kind and the missing
    // thing would not be looked at.
    model->session().setDraggingDoneId(std::nullopt);
    model->session().setDraggingTrackerId("t-gone");
    EXPECT_EQ(model->draggedWeekDrop(), std::nullopt) << "a thing that left the listing";
}

TEST_F(DropsTest, OnlyAnOwnTimedEventWithinOneDayMovesInTheGrid) {
    // The fixture caps an event's end at 1440, so the rows ending at midnight and at 01:00 have
    // the same end minute; only the occurrence's end tells them apart. Each event is also marked
    // editable, so the family calendar's row shows that being editable is not enough.
    AgendaEvent wholeDay = timedEvent("2025-03-18", 0, 1440);
    wholeDay.isAllDay = true;
    const struct {
        const char* label;
        AgendaEvent event;
        bool movable;
    } events[] = {
        {"from 10:00 to midnight", timedEvent("2025-03-18", 600, 1440), true},
        {"from 23:00 to 01:00 the next day", timedEvent("2025-03-18", 1380, 1500), false},
        {"whole-day", wholeDay, false},
        {"editable in the main agenda's calendar", timedEvent("2025-03-18", 600, 660, "cal-work"),
         true},
        {"editable in another calendar", timedEvent("2025-03-18", 600, 660, "cal-family"), false},
    };
    for (const auto& event : events)
        EXPECT_EQ(model->canMoveInGrid(event.event), event.movable) << event.label;
}

TEST_F(DropsTest, AOneOffSystemEventMovesAtOnceWithAnUndoThatAlternates) {
    const AgendaEvent event = storedEvent("2025-03-18", 600, 660, "cal-work");
    // From 10:00–11:00 to 14:00–15:30 on the next day: the length grows from 60 to 90 minutes,
    // which shows that the given end is used and not the old length.
    model->moveEvent(event, day("2025-03-19"), 840, 930);
    EXPECT_EQ(storedTimes(event.eventIdentifier), Minutes(840, 930));
    EXPECT_EQ(paris.day(*calendars->event(event.eventIdentifier)->start), day("2025-03-19"));

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(storedTimes(event.eventIdentifier), Minutes(600, 660));
    EXPECT_EQ(model->toast()->message, "Undone.");
    // The toast offers the opposite step each time: redo after an undo, undo after a redo.
    EXPECT_EQ(model->toast()->button, Toast::Button::redo);
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(storedTimes(event.eventIdentifier), Minutes(840, 930));
    EXPECT_EQ(model->toast()->button, Toast::Button::undo);
    EXPECT_EQ(beeps, 0);
}

TEST_F(DropsTest, AnUndoWhoseCalendarWriteFailsBeepsAndClaimsNothing) {
    const AgendaEvent event = storedEvent("2025-03-18", 600, 660, "cal-work");
    model->moveEvent(event, day("2025-03-18"), 720, 780);
    // The move may have left its own toast; with it gone, one seen below could only come from the
    // undo.
    model->clearToast();
    calendars->failWrites = true;
    // The undo manager still reports a step taken, although the calendar write inside it fails.
    // The beep and the unchanged stored times are the only signs of the failure.
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(model->toast()) << "nothing was undone";
    EXPECT_EQ(storedTimes(event.eventIdentifier), Minutes(720, 780));
}

TEST_F(DropsTest, EventMovesThatChangeNothingOrFailOrRepeat) {
    const AgendaEvent event = storedEvent("2025-03-18", 600, 660, "cal-work");
    model->moveEvent(event, day("2025-03-18"), 600, 660);
    EXPECT_FALSE(undo.canUndo()) << "the same start and end";

    // An event outside the main agenda's calendar stays where it is, even when the move is called
    // directly and not through the grid.
    const AgendaEvent foreign = storedEvent("2025-03-18", 600, 660, "cal-family");
    model->moveEvent(foreign, day("2025-03-18"), 700, 760);
    EXPECT_EQ(storedTimes(foreign.eventIdentifier), Minutes(600, 660));

    // The last argument gives the event a recurrence and a second start one week later, so the
    // store must stay untouched until the pending move is confirmed.
    const AgendaEvent repeating = storedEvent("2025-03-18", 600, 660, "cal-work", true);
    model->moveEvent(repeating, day("2025-03-18"), 700, 760);
    ASSERT_TRUE(model->session().pendingEventMove()) << "the span is asked first";
    EXPECT_EQ(storedTimes(repeating.eventIdentifier), Minutes(600, 660));
    EXPECT_TRUE(model->confirmPendingEventMove(*model->session().pendingEventMove(), false));
    EXPECT_FALSE(model->session().pendingEventMove());

    // Switched on last, because the steps above need a store that accepts writes. The beep count
    // runs from the start of the test, so exactly 1 also means those steps made no sound.
    calendars->failWrites = true;
    model->moveEvent(event, day("2025-03-18"), 700, 760);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(undo.canUndo()) << "a failed move leaves nothing to undo";
}

TEST_F(DropsTest, AMovedEventKeepsWallTimeOnAClockChangeAndEndsByMidnight) {
    // Sunday 30 March 2025: Paris clocks go from 02:00 to 03:00.
    const AgendaEvent event = storedEvent("2025-03-28", 600, 660, "cal-work");
    // This day has only 23 hours: 600 minutes counted from its midnight would read 11:00 on the
    // clock. The start therefore has to be worked out from the wall time, not by adding minutes.
    model->moveEvent(event, day("2025-03-30"), 600, 660);
    EXPECT_EQ(storedTimes(event.eventIdentifier), Minutes(600, 660));

    const AgendaEvent late = storedEvent("2025-03-18", 600, 660, "cal-work");
    // 23:30 to 01:00 the next day; the end is cut from 1500 to 1440.
    model->moveEvent(late, day("2025-03-18"), 1410, 1500);
    const StoreEvent moved = *calendars->event(late.eventIdentifier);
    EXPECT_EQ(paris.day(*moved.start), day("2025-03-18"));
    // Compared as a moment, since midnight read back as a wall time would be minute 0 of the next
    // day.
    EXPECT_EQ(*moved.end, paris.startOfDay(day("2025-03-19"))) << "cut at midnight";
}

TEST_F(DropsTest, AnEventDroppedAtAClockChangeStartsAtTheMomentTheWallTimeReads) {
    for (const auto& change : parisClockChanges::cases) {
        // Each case moves a fresh event from an ordinary day, so no result depends on the move
        // before it.
        const AgendaEvent event = storedEvent("2025-03-18", 600, 660, "cal-work");
        model->moveEvent(event, change.date(), change.minutes, change.minutes + 60);
        EXPECT_EQ(calendars->event(event.eventIdentifier)->start, change.moment) << change.label;
    }
}

TEST_F(DropsTest, AnEventDroppedOnAMonthDayKeepsItsStartAndLength) {
    const std::string identifier = storedEvent("2025-03-18", 600, 690, "cal-work").eventIdentifier;
    // The month has to be chosen and the events read again before the agenda can list the new
    // event for its day.
    model->session().setAgendaMode(AgendaMode::month);
    model->refreshEvents();
    AgendaEvent event;
    for (const AgendaEvent& shown : model->agendaEvents(day("2025-03-18")))
        if (shown.eventIdentifier == identifier)
            event = shown;
    // An empty id means the loop found no match, and the payloads below would then name no event.
    ASSERT_FALSE(event.id.empty()) << "shown in the month";
    // A real event id behind the wrong prefix, then the right prefix with an unknown id: each must
    // be ignored without leaving an undo step.
    model->dropEventPayload("thing:" + event.id, day("2025-03-21"));
    model->dropEventPayload("event:nobody", day("2025-03-21"));
    EXPECT_FALSE(undo.canUndo()) << "another payload or an unknown event";
    // The payload carries the id of the event as shown, while the store is asked by its event
    // identifier. No time is given, so 10:00–11:30 has to come from the event itself.
    model->dropEventPayload("event:" + event.id, day("2025-03-21"));
    EXPECT_EQ(paris.day(*calendars->event(event.eventIdentifier)->start), day("2025-03-21"));
    EXPECT_EQ(storedTimes(event.eventIdentifier), Minutes(600, 690));
}

} // namespace
} // namespace norvalle
