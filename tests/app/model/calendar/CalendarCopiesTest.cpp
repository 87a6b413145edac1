// Copies of own events in the main agenda calendar, and what their edits there do.
#include "core/records/RecordEdits.hpp"
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Moment = BookingFollow::Moment;

// Each test starts from one booking with its own event in the model's state and a copy of it in
// the Family folder. `ownEventId` is the key into the copy links, while `copyId` is the path of
// the copy's file, which is why deleteEvent can remove it directly. Changes made to the folder
// reach the booking only through followBookingEvents, and settle must run before results that
// depend on the store's worker are read.
class CalendarCopiesTest : public CalendarMirrorFixture {
protected:
    std::string ownEventId;
    std::string copyId;

    // "Dentist" booked in the agenda on Thursday 20 March at 10:00: its own event and
    // the own event's copy in the Family calendar.
    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        makeModel();
        ownEventId = agendaBookedThing("t-dentist", "Dentist", day("2025-03-20"), "10:00");
        // Exactly one link makes it sound to take the first entry as Dentist's copy on the next
        // line.
        ASSERT_EQ(model->agendaLinks().copyLinks().size(), 1u);
        copyId = *model->agendaLinks().copyLinks().begin()->second.localId;
        ASSERT_EQ(eventMoment(copyId), (Moment{day("2025-03-20"), "10:00"}));
    }

    // Gives the first open occurrence, which is enough because these tests keep a single thing. It
    // refers into the model's state, so the tests call it again after each change instead of
    // holding the reference.
    const Occurrence& booking() const {
        for (const auto& [id, record] : model->state().occurrences)
            if (record.value.occurrence.isOpen())
                return record.value.occurrence;
        throw std::runtime_error("no open booking");
    }
};

TEST_F(CalendarCopiesTest, AMovedCopyReschedulesTheBookingAndUndoMovesItBack) {
    // The time is given in minutes from midnight: 15 * 60 = 900, which reads back as "15:00".
    moveEvent(copyId, day("2025-03-21"), 15 * 60);
    followBookingEvents();
    EXPECT_EQ(booking().appointmentDate, day("2025-03-21"));
    EXPECT_EQ(std::optional<std::string>(booking().appointmentTime), "15:00");
    // The expected text holds no-break spaces in the date and a narrow one before PM; ordinary
    // spaces there would fail the comparison.
    EXPECT_EQ(model->toast()->message,
              "“Dentist” follows its event: Fri,\u00a0Mar\u00a021 at 3:00\u202FPM.");
    EXPECT_TRUE(model->agendaLinks().copyLinks().contains(ownEventId));

    ASSERT_TRUE(undo.undo());
    // The copy is put back by a pass that waits for the store's answer, so its moment is read only
    // after settling.
    settle();
    EXPECT_EQ(booking().appointmentDate, day("2025-03-20"));
    EXPECT_EQ(eventMoment(copyId), (Moment{day("2025-03-20"), "10:00"}))
        << "the undo's copy pass moved the copy back and followed nothing";
    EXPECT_EQ(booking().appointmentDate, day("2025-03-20"));
}

TEST_F(CalendarCopiesTest, ADeletedCopyCancelsTheBookingAndForgetsItsLink) {
    deleteEvent(copyId);
    followBookingEvents();
    // Cancelling clears the date but leaves the occurrence open, so booking() still finds it
    // instead of throwing.
    EXPECT_FALSE(booking().appointmentDate);
    EXPECT_EQ(model->toast()->message, "“Dentist” removed from the agenda.");
    EXPECT_FALSE(model->agendaLinks().copyLinks().contains(ownEventId));
}

TEST_F(CalendarCopiesTest, FollowUpsAreDroppedWhileAnUndoRuns) {
    ASSERT_TRUE(model->applyAction(Action::reschedule(day("2025-03-21"), "11:00"), "t-dentist"));
    // The file goes without a followBookingEvents or settle in between, so the deletion is still
    // unhandled when the undo starts. Following it afterwards would clear the date that the undo
    // has just restored to 20 March.
    deleteEvent(copyId);
    ASSERT_TRUE(undo.undo());
    settle();
    EXPECT_EQ(booking().appointmentDate, day("2025-03-20")) << "the deleted copy cancelled nothing";
    EXPECT_EQ(model->toast()->message, "“Dentist” undone.");
}

// Another device moved the booking to 15:00: its own event comes back at 15:00, by a
// sync pass or by putting back what a refused mass deletion held, and so does its copy.
TEST_F(CalendarCopiesTest, AnOwnEventMovedElsewhereMovesItsCopy) {
    // The cases differ only in how the changed state enters the model; `paths` names the records
    // to put back and is unused when receiving.
    struct Case {
        const char* reason;
        std::function<void(AppModel&, const GlobalState&, const std::set<std::string>&)> take;
    };
    const Case cases[] = {
        {"received", [](AppModel& model, const GlobalState& moved,
                        const std::set<std::string>&) { model.receive(moved); }},
        {"put back", [](AppModel& model, const GlobalState& held,
                        const std::set<std::string>& paths) { model.putBack(paths, held); }},
    };
    for (const Case& c : cases) {
        const std::string occurrenceId = booking().id;
        // This is a copy: the edits below stay outside the model until `take` hands them over.
        GlobalState moved = model->state();
        const std::string at = "2025-03-14T09:40:00.000Z", by = "mac-0000bbbb";
        Event event = moved.events.at(ownEventId).value;
        event.startTime = "15:00";
        event.endTime = "16:00";
        putEvent(moved, event, at, by);
        // The occurrence is changed with the same time and stamp as its event, so that the two
        // records agree on 15:00 when they arrive together.
        OccurrenceRecord record = moved.occurrences.at(occurrenceId).value;
        record.occurrence.appointmentTime = "15:00";
        moved.occurrences.insert_or_assign(occurrenceId, Stamped<OccurrenceRecord>(record, at, by));

        c.take(*model, moved, {"events/" + ownEventId, "occurrences/" + occurrenceId});
        settle();
        // The copy's identifier is read again through its link, so the check follows whichever
        // event the link names now.
        const std::string copy = *model->agendaLinks().copyLinks().at(ownEventId).localId;
        EXPECT_EQ(eventMoment(copy), (Moment{day("2025-03-20"), "15:00"})) << c.reason;
        EXPECT_EQ(std::optional<std::string>(booking().appointmentTime), "15:00") << c.reason;
        // One file means that the copy was moved and that no second one was written beside it.
        EXPECT_EQ(eventFiles(), 1) << c.reason;
        // Back at 10:00 for the next case.
        ASSERT_TRUE(
            model->applyAction(Action::reschedule(day("2025-03-20"), "10:00"), "t-dentist"));
        // The next case copies the model's state at its start, so the booking and its copy must
        // both have returned to 10:00 by then.
        settle();
        ASSERT_EQ(eventMoment(copy), (Moment{day("2025-03-20"), "10:00"}));
    }
}

TEST_F(CalendarCopiesTest, APassThatChangesNoLinkSavesNothing) {
    // Both counters are read after SetUp has settled, when the copy already agrees with its own
    // event. Any later increase therefore comes from the two passes below.
    const int revision = model->agendaLinks().revision();
    ASSERT_TRUE(model->agendaLinks().copyLinks().contains(ownEventId));
    const std::uint64_t saves = model->stateStore().database.handedSaves();
    // One pass is given no set of events and the other names just this one; neither form may touch
    // the links or hand over a save.
    model->syncCopies(std::nullopt);
    model->syncCopies(EventIdSet{ownEventId});
    // Without settling, the counters could be compared before the passes had run, and the test
    // would prove nothing.
    settle();
    EXPECT_EQ(model->agendaLinks().revision(), revision);
    EXPECT_EQ(model->stateStore().database.handedSaves(), saves) << "nothing handed to the book";
}

} // namespace
} // namespace norvalle
