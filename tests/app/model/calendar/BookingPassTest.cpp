// Which bookings the booking-event pass looks at, and what it records.
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace norvalle {
namespace {

using Moment = BookingFollow::Moment;

// Sets a booking, its event and its link at odds, runs the pass, and checks which side gives way
// and what is recorded. editOccurrence() changes only the state, so the event stays as it was
// until the pass compares the two. Counters and links are read after the preparation and before
// the pass, so that a difference comes from the pass alone. The access test at the end uses the
// in-memory calendars instead of a folder, because there the authorization can be set for each
// case.
class BookingPassTest : public CalendarMirrorFixture {
protected:
    // Sets what the state says of an occurrence, as a sync would.
    void editOccurrence(const std::string& occurrenceId,
                        const std::function<void(Occurrence&)>& edit) {
        // The occurrence must exist, as at() throws otherwise. The edit works on a copy, which
        // replaces the record with a new stamp and device, so the state takes it as a new change.
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            auto& record = state.occurrences.at(occurrenceId);
            OccurrenceRecord value = record.value;
            edit(value.occurrence);
            record = record.replacingValue(value, stamp, device);
        });
    }
};

TEST_F(BookingPassTest, ABookingShownByAnOwnEventIsNeverFollowed) {
    makeModel();
    const std::string id = bookedThing("t-dentist", "Dentist", day("2025-03-18"), "14:30");
    // The id of an own event is what keeps this booking out of the pass; its link to the calendar
    // event is still there.
    editOccurrence(id, [](Occurrence& occurrence) { occurrence.eventId = "event-own"; });
    const std::string eventId = link(id)->eventId;
    moveEvent(eventId, day("2025-03-20"), 16 * 60);
    followBookingEvents();
    EXPECT_EQ(occurrence(id).appointmentDate, day("2025-03-18"));
    // Neither side is brought to the other: the booking keeps 18 March and the event stays on 20
    // March.
    EXPECT_EQ(eventMoment(eventId), (Moment{day("2025-03-20"), "16:00"}));
    EXPECT_FALSE(model->toast());
}

TEST_F(BookingPassTest, ABookingWithAUidAndNoLinkIsLinkedToItsEvent) {
    makeModel();
    const std::string id =
        bookedThing("t-dentist", "Dentist", day("2025-03-18"), "14:30", /*linked=*/false);
    // Confirms the start: the booking knows its event by UID alone, and the pass has to find the
    // event and its calendar from that.
    ASSERT_FALSE(link(id));
    followBookingEvents();
    ASSERT_TRUE(link(id));
    EXPECT_EQ(eventMoment(link(id)->eventId), (Moment{day("2025-03-18"), "14:30"}));
    EXPECT_EQ(link(id)->calendarId, family);
}

TEST_F(BookingPassTest, WithoutUndoManagerUidsAreCommittedOnceAndNothingIsFollowed) {
    makeModel(/*withUndoManager=*/false);
    const std::string dentist = bookedThing("t-dentist", "Dentist", day("2025-03-18"), "14:30");
    const std::string barber = bookedThing("t-barber", "Barber", day("2025-03-19"), "10:00");
    // Gives both bookings a wrong UID, so that the pass has two to correct.
    for (const std::string& id : {dentist, barber})
        editOccurrence(id, [](Occurrence& occurrence) { occurrence.calendarEventUid = "stale"; });
    moveEvent(link(dentist)->eventId, day("2025-03-20"), 16 * 60);
    // Read after the edits above, which commit too; the pass may add just one, not one for each
    // booking.
    const int changes = syncChanges.changes;

    followBookingEvents();
    EXPECT_EQ(syncChanges.changes, changes + 1) << "one commit for both uids";
    for (const std::string& id : {dentist, barber})
        EXPECT_EQ(std::optional<std::string>(occurrence(id).calendarEventUid),
                  calendar->bookingEvent(link(id)->eventId, std::nullopt).value().uid);
    EXPECT_EQ(occurrence(dentist).appointmentDate, day("2025-03-18")) << "following waits";

    // No pass is called here: attaching the manager asks for one, and settle() lets it run. The
    // move to 20 March, left alone until now, is then followed.
    model->attachUndoManager(&undo);
    settle();
    EXPECT_EQ(occurrence(dentist).appointmentDate, day("2025-03-20"))
        << "the first undo manager runs the pass";
}

TEST_F(BookingPassTest, AMoveToATimeThatDoesNotReadChangesNothing) {
    makeModel();
    const std::string id = bookedThing("t-dentist", "Dentist", day("2025-03-18"), "14:30");
    // Hour 25 and minute 99 are both out of range, so the booking has no time an event could be
    // moved to.
    editOccurrence(id, [](Occurrence& occurrence) { occurrence.appointmentTime = "25:99"; });
    const BookingLink before = *link(id);
    followBookingEvents();
    EXPECT_EQ(eventMoment(before.eventId), (Moment{day("2025-03-18"), "14:30"}));
    // Compares the whole link, so the last agreement must be unchanged as well.
    EXPECT_EQ(link(id), before);
}

TEST_F(BookingPassTest, AMovedBookingMovesItsEventAndRecordsTheAgreement) {
    makeModel();
    const std::string id = bookedThing("t-dentist", "Dentist", day("2025-03-18"), "14:30");
    // Edited in the state and not through an action, so the event is still at 18 March, 14:30 when
    // the pass starts.
    editOccurrence(id, [](Occurrence& occurrence) {
        occurrence.appointmentDate = CalendarDate::parse("2025-03-21");
        occurrence.appointmentTime = "11:00";
    });
    followBookingEvents();
    const Moment moved{day("2025-03-21"), "11:00"};
    EXPECT_EQ(eventMoment(link(id)->eventId), moved);
    // The new moment stands on both sides of the agreement, so a later pass finds nothing left to
    // carry over.
    EXPECT_EQ(link(id)->last, (BookingFollow::Agreement{moved, moved}));
}

// A booking moved in the planner while its event is called off does not move the event:
// the organiser's word stands, and the booking is cancelled as for a deleted event.
TEST_F(BookingPassTest, AnEventCalledOffIsNeverMovedToItsBooking) {
    makeModel();
    const std::string id = bookedThing("t-dentist", "Dentist", day("2025-03-18"), "14:30");
    const std::string path = link(id)->eventId;
    const auto fileText = [&path] {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    std::string calledOff = fileText();
    calledOff.insert(calledOff.find("END:VEVENT"), "STATUS:CANCELLED\r\n");
    writeText(path, calledOff);
    // Now both sides have changed: the booking says 21 March at 11:00, and the event is called off
    // on 18 March.
    editOccurrence(id, [](Occurrence& occurrence) {
        occurrence.appointmentDate = CalendarDate::parse("2025-03-21");
        occurrence.appointmentTime = "11:00";
    });
    followBookingEvents();
    // Compared byte for byte, so even a rewrite that kept the date would show.
    EXPECT_EQ(fileText(), calledOff);
    EXPECT_FALSE(occurrence(id).appointmentDate);
}

// Built on the in-memory store, whose authorization a test can set directly.
class BookingPassAccessTest : public AppModelFixture {};

TEST_F(BookingPassAccessTest, WithoutAccessThePassDoesNothing) {
    struct Case {
        const char* name;
        CalendarAuthorization authorization;
        // How many commits the pass should make: one when granted, as the booking starts without a
        // UID and takes "uid-dentist" from the event.
        int commits;
    } cases[] = {
        {"granted: the uid is recorded", CalendarAuthorization::fullAccess, 1},
        {"denied: nothing", CalendarAuthorization::denied, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so neither the event nor the authorization of the case before
        // carries over.
        calendars = std::make_shared<MemoryCalendarStore>(zone);
        addCalendars();
        calendars->authorizationStatus = c.authorization;
        StoreEvent event;
        event.calendarId = "cal-work";
        event.title = "Dentist";
        event.externalId = "uid-dentist";
        event.start = zone.bridge().startOfDay(CalendarDate::parse("2025-03-18"));
        event.end = *event.start + std::chrono::hours{1};
        // A series with a single start, so there is one event; the returned id is what the link
        // needs.
        const std::string eventId = calendars->addSeries(event, {*event.start});
        // The defaults outlive the loop's models, so the links of the case before are removed
        // before the next model is made.
        defaults.remove("agenda.bookingLinks");
        makeModel();
        model->agendaLinks().editBookingLinks([&](BookingLinks& links) {
            // Linked by the id that the booking gets in the commit below, with no agreement and no
            // deleted mark.
            links["occ-1"] = BookingLink{eventId, "cal-work", {}, {}};
        });
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            Tracker thing = ActionFixture::thing("t-1", "Dentist",
                                                 Schedule::interval(DateDuration::make(0, 6, 0, 0)),
                                                 Mode::appointment);
            state.trackers.insert_or_assign("t-1", Stamped<Tracker>(thing, stamp, device));
            Occurrence booking;
            booking.id = "occ-1";
            booking.appointmentDate = CalendarDate::parse("2025-03-18");
            booking.bookedOn = CalendarDate::parse("2025-03-10");
            state.occurrences.insert_or_assign(
                "occ-1", Stamped<OccurrenceRecord>({"t-1", booking}, stamp, device));
        });
        const int changes = syncChanges.changes;
        const int revision = model->agendaLinks().revision();
        model->followBookingEvents();
        EXPECT_EQ(syncChanges.changes, changes + c.commits);
        if (c.commits == 0) {
            // Without access the links must stay untouched too, not only the state.
            EXPECT_EQ(model->agendaLinks().revision(), revision);
        }
    }
}

} // namespace
} // namespace norvalle
