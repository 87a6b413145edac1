// The booking event follows actions on its booking, and undo puts the calendar back.
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"
#include "tests/support/ParisClockChanges.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Moment = BookingFollow::Moment;

// The booking event is written directly in the calendar and linked by the fixture, so a test
// starts with the booking, event and link in agreement. The tests then act through the model and
// read the folder straight after the action, undo or redo, without settling: the event's step must
// be complete when the call returns. `eventId` keeps the identifier from the start, which lets a
// test tell a moved event from one written anew.
class CalendarStepTest : public CalendarMirrorFixture {
protected:
    std::string occurrenceId;
    std::string eventId;

    // "Dentist" booked on Tuesday 18 March at 14:30.
    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        makeModel();
        occurrenceId = bookedThing("t-dentist", "Dentist", day("2025-03-18"), "14:30");
        eventId = link(occurrenceId)->eventId;
    }
};

TEST_F(CalendarStepTest, ARescheduleWithoutTimeMovesTheEventToTheDefaultStartAndUndoMovesItBack) {
    ASSERT_TRUE(model->applyAction(Action::reschedule(day("2025-03-20")), "t-dentist"));
    // The action carries no time, yet the event stays a timed one and goes to 09:00 instead of
    // becoming a whole-day event.
    EXPECT_EQ(eventMoment(eventId), (Moment{day("2025-03-20"), "09:00"}));

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(occurrence(occurrenceId).appointmentDate, day("2025-03-18"));
    // The undo must bring back 14:30, a time that the reschedule itself did not carry.
    EXPECT_EQ(eventMoment(eventId), (Moment{day("2025-03-18"), "14:30"}));
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(eventMoment(eventId), (Moment{day("2025-03-20"), "09:00"}));
}

TEST_F(CalendarStepTest, AThingDroppedAtAClockChangeMovesItsEventToTheMomentTheWallTimeReads) {
    for (const auto& change : parisClockChanges::cases) {
        // Dropping only raises a question. The move happens once the pending move held by the
        // session is confirmed, so both calls are needed in each round.
        ASSERT_EQ(model->dropThing("t-dentist", change.date(), WallTime{change.minutes}),
                  DropResult::asking)
            << change.label;
        ASSERT_TRUE(model->confirmPendingMove(*model->session().pendingMove())) << change.label;
        // The instant is compared, not the wall time, because around a clock change a wall time
        // can be skipped or occur twice. The rounds share one booking, and each check is absolute,
        // so the previous position does not matter.
        EXPECT_EQ(store->event(eventId)->start, change.moment) << change.label;
    }
}

TEST_F(CalendarStepTest, CancellingRemovesTheEventAndItsLinkAndUndoWritesItAgainInItsCalendar) {
    ASSERT_TRUE(model->applyAction(Action::cancelAppointment(), "t-dentist"));
    // eventMoment gives nothing when the event is not found, so this and the file count below both
    // confirm the removal.
    EXPECT_FALSE(eventMoment(eventId));
    EXPECT_FALSE(link(occurrenceId));
    EXPECT_EQ(eventFiles(), 0);

    ASSERT_TRUE(undo.undo());
    ASSERT_TRUE(link(occurrenceId));
    // From here the event is reached through its new link, not through `eventId`, since the undo
    // writes the event again instead of moving it.
    EXPECT_EQ(link(occurrenceId)->calendarId, family);
    EXPECT_EQ(eventMoment(link(occurrenceId)->eventId), (Moment{day("2025-03-18"), "14:30"}));
    EXPECT_EQ(eventFiles(), 1);
    // The booking also stores the event's UID, which must name the event now in the folder;
    // restoring the link alone would not be enough.
    EXPECT_EQ(std::optional<std::string>(occurrence(occurrenceId).calendarEventUid),
              calendar->bookingEvent(link(occurrenceId)->eventId, std::nullopt).value().uid);
}

TEST_F(CalendarStepTest, DoneMovesTheEventOnlyWhenDoneAtAnotherTime) {
    struct Case {
        const char* name;
        Action action;
        Moment where;
    } cases[] = {
        {"done at the booked time",
         Action::complete(day("2025-03-18"), "14:30"),
         {day("2025-03-18"), "14:30"}},
        {"done at another time",
         Action::complete(day("2025-03-18"), "16:00"),
         {day("2025-03-18"), "16:00"}},
    };
    // The clock goes to the day after the booking, so that both completions, at 14:30 and 16:00 on
    // 18 March, lie in the past.
    clock.setWall(CommitFixture::at("2025-03-19T09:00:00.000Z"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(model->applyAction(c.action, "t-dentist"));
        EXPECT_EQ(eventMoment(eventId), c.where);
        // The undo also prepares the next round by reopening the booking. In the first case the
        // event never moved, and the undo has to leave it at 14:30.
        ASSERT_TRUE(undo.undo());
        EXPECT_EQ(eventMoment(eventId), (Moment{day("2025-03-18"), "14:30"}));
    }
}

TEST_F(CalendarStepTest, BookingWritesNoBookingEvent) {
    // Cancelling first removes the event and link made by SetUp; otherwise the zero counts at the
    // end could not show that booking wrote nothing.
    model->applyAction(Action::cancelAppointment(), "t-dentist");
    defaults.setString("agenda.main", "norvalle");
    // A new model is made after the main agenda setting changes, and the booking below goes
    // through that one.
    makeModel();
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-21"), "10:00"), "t-dentist"));
    EXPECT_EQ(eventFiles(), 0);
    EXPECT_TRUE(model->agendaLinks().bookingLinks().empty());
}

TEST_F(CalendarStepTest, ARemovalTheCalendarRefusesKeepsTheLinkAndLeavesNoUndoThatWritesTwice) {
    // Without write permission the folder can still be listed and its events read, but no file in
    // it can be removed. The action on the booking succeeds all the same.
    QFile::setPermissions(QString::fromStdString(family), QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(model->applyAction(Action::cancelAppointment(), "t-dentist"));
    EXPECT_EQ(eventFiles(), 1);
    ASSERT_TRUE(link(occurrenceId));
    EXPECT_EQ(link(occurrenceId)->eventId, eventId);

    // Writing is allowed again before the undo, so that a second event could be written and would
    // show in the count.
    QFile::setPermissions(QString::fromStdString(family),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(occurrence(occurrenceId).appointmentDate, day("2025-03-18"));
    EXPECT_EQ(eventFiles(), 1) << "the undo wrote no second event";
}

TEST_F(CalendarStepTest, AnUnreadableStoreIsNotAnAbsentEvent) {
    // With a file in the root's place the lookup answers that it could not look, not that the
    // event is gone. Taking that for an absence would drop the link, and the undo would then write
    // a duplicate.
    breakRoot();
    ASSERT_TRUE(calendar->bookingEvent(eventId, std::nullopt).couldNotLook());
    ASSERT_TRUE(model->applyAction(Action::cancelAppointment(), "t-dentist"));
    ASSERT_TRUE(link(occurrenceId));
    // The root is restored before the undo, so that the original file is back in reach of both the
    // undo and the count.
    mendRoot();
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(eventFiles(), 1) << "the undo wrote no second event";
}

} // namespace
} // namespace norvalle
