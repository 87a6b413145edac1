// The toast for a shared completion names the appointment it closes when that
// appointment is kept in a system calendar.
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Books appointments in a calendar, feeds the model a shared completion that closes one, and reads
// the resulting toast or link. The toast names the appointment's date when its event is found and
// the date is today or later; otherwise it gives only the day of completion. Taking in the news
// also links an event that had no link yet.
class SharedAppointmentTest : public CalendarMirrorFixture {
public:
    // The completion day, March 13, is the date the toast says; it differs from the recording time
    // on the 14th, so the two cannot be confused.
    static ShareCompletion closing(const std::string& trackerId, const std::string& occurrenceId) {
        ShareCompletion done;
        done.id = "done-" + trackerId;
        done.thingId = trackerId;
        done.day = CalendarDate::parse("2025-03-13");
        done.doneBy = "Ana";
        done.closes = occurrenceId;
        done.recordedAt = "2025-03-14T08:00:00.000Z";
        return done;
    }
};

TEST_F(SharedAppointmentTest, TheToastNamesAnOpenAppointmentWhoseCalendarEventIsFound) {
    // No undo manager: the booking pass leaves a deleted event's booking as it is.
    makeModel(false);
    struct Case {
        const char* name;
        const char* on;
        bool linked;
        bool deleted;
        const char* message;
    } cases[] = {
        {"the linked event", "2025-03-20", true, false,
         "Ana booked “Dentist” on March 13, for March 20."},
        {"an event found by its uid alone", "2025-03-20", false, false,
         "Ana booked “Dentist” on March 13, for March 20."},
        {"an appointment of today", "2025-03-14", true, false,
         "Ana booked “Dentist” on March 13, for March 14."},
        {"a deleted event", "2025-03-20", true, true, "Ana did “Dentist” on March 13."},
        {"an appointment of yesterday", "2025-03-13", true, false,
         "Ana did “Dentist” on March 13."},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One model serves all the cases, so each gets its own tracker id and earlier bookings do
        // not mix with it.
        const std::string trackerId = "t-" + std::to_string(++index);
        const std::string occurrenceId =
            bookedThing(trackerId, "Dentist", day(c.on), "10:00", c.linked);
        // The event id is read from the link, so a deleted case must also be a linked one.
        if (c.deleted)
            deleteEvent(link(occurrenceId)->eventId);
        syncChanges.onShareNews({closing(trackerId, occurrenceId)});
        ASSERT_TRUE(model->toast());
        EXPECT_EQ(model->toast()->message, c.message);
    }
}

TEST_F(SharedAppointmentTest, AnEventFoundUnderItsUidIsLinked) {
    makeModel(false);
    const std::string occurrenceId =
        bookedThing("t-dentist", "Dentist", day("2025-03-20"), "10:00", false);
    // Without this check, a link made at booking would satisfy the assertions below.
    ASSERT_FALSE(link(occurrenceId));
    syncChanges.onShareNews({closing("t-dentist", occurrenceId)});
    ASSERT_TRUE(link(occurrenceId));
    EXPECT_EQ(link(occurrenceId)->calendarId, family);
    // Reading the event through the new link shows that it leads to the booked time.
    EXPECT_EQ(eventMoment(link(occurrenceId)->eventId),
              (BookingFollow::Moment{day("2025-03-20"), "10:00"}));
}

} // namespace
} // namespace norvalle
