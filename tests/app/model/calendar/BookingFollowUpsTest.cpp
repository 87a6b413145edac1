// Moving, deleting and restoring a booking event in a calendar program carries over to
// the booking, with its toast and its undo.
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Moment = BookingFollow::Moment;

// Changes the event file of one linked booking as a calendar program would, runs the pass, and
// checks the booking, its link, the toast and the undo. SetUp() leaves the booking's occurrence id
// and its event id for the tests, and the event id is also the path of the event's file. The link
// remembers what both sides last agreed on; after a cancellation it also carries a deleted mark,
// by which the pass recognises an event that comes back. Calling followBookingEvents() runs the
// pass at once, while settle() lets work that is already waiting run.
class BookingFollowUpsTest : public CalendarMirrorFixture {
protected:
    std::string occurrenceId;
    std::string eventId;

    // "Dentist" booked on Tuesday 18 March at 14:30, its event there and agreed.
    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        makeModel();
        occurrenceId = bookedThing("t-dentist", "Dentist", day("2025-03-18"), "14:30");
        eventId = link(occurrenceId)->eventId;
    }

    // Reads the file byte for byte, so the text can be written back or compared unchanged. A file
    // that does not open gives an empty string.
    std::string fileText(const std::string& path) const {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

TEST_F(BookingFollowUpsTest, AMovedEventReschedulesTheBookingAndUndoMovesBothBack) {
    // The time is in minutes after midnight: 16 * 60 = 960, which is 16:00.
    moveEvent(eventId, day("2025-03-20"), 16 * 60);
    followBookingEvents();
    EXPECT_EQ(occurrence(occurrenceId).appointmentDate, day("2025-03-20"));
    EXPECT_EQ(std::optional<std::string>(occurrence(occurrenceId).appointmentTime), "16:00");
    ASSERT_TRUE(model->toast());
    EXPECT_EQ(model->toast()->message,
              "“Dentist” follows its event: Thu,\u00a0Mar\u00a020 at 4:00\u202FPM.");
    // An agreement holds two moments, and after the pass both are the new one.
    EXPECT_EQ(link(occurrenceId)->last, (BookingFollow::Agreement{{day("2025-03-20"), "16:00"},
                                                                  {day("2025-03-20"), "16:00"}}));

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(occurrence(occurrenceId).appointmentDate, day("2025-03-18"));
    // No pass runs between the undo and this check: the undo itself moves the event back.
    EXPECT_EQ(eventMoment(eventId), (Moment{day("2025-03-18"), "14:30"}));
}

TEST_F(BookingFollowUpsTest, ACalendarChangeNoticeAndTheAgendaRefreshRunThePass) {
    const std::int64_t revision = model->calendarsRevision();
    moveEvent(eventId, day("2025-03-20"), 16 * 60);
    EXPECT_EQ(occurrence(occurrenceId).appointmentDate, day("2025-03-18"))
        << "the notice of a write is handled after it";
    // Nothing here calls the pass; the notice raised by the write has to start it.
    settle();
    EXPECT_EQ(occurrence(occurrenceId).appointmentDate, day("2025-03-20"));
    EXPECT_GT(model->calendarsRevision(), revision);

    moveEvent(eventId, day("2025-03-21"), 16 * 60);
    model->refreshAgenda();
    settle();
    EXPECT_EQ(occurrence(occurrenceId).appointmentDate, day("2025-03-21"));
}

TEST_F(BookingFollowUpsTest, ADeletedEventCancelsTheBookingAndUndoWritesItIntoTheLinksCalendar) {
    // A copy taken before the deletion, to compare with the link after the pass has changed it.
    const auto agreed = link(occurrenceId)->last;
    deleteEvent(eventId);
    followBookingEvents();
    EXPECT_FALSE(occurrence(occurrenceId).appointmentDate);
    EXPECT_EQ(model->toast()->message, "“Dentist” removed from the agenda.");
    ASSERT_TRUE(link(occurrenceId)->deleted);
    // The mark runs until the day the booking had, and an event that returns by then books again.
    EXPECT_EQ(link(occurrenceId)->deleted->until, day("2025-03-18"));
    EXPECT_EQ(link(occurrenceId)->last, agreed) << "a cancellation stores no agreement";

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(occurrence(occurrenceId).appointmentDate, day("2025-03-18"));
    ASSERT_TRUE(link(occurrenceId));
    EXPECT_FALSE(link(occurrenceId)->deleted);
    EXPECT_EQ(link(occurrenceId)->calendarId, family);
    // The event id is read from the link again, since the undo writes the event anew.
    EXPECT_EQ(eventMoment(link(occurrenceId)->eventId), (Moment{day("2025-03-18"), "14:30"}));
    EXPECT_EQ(eventFiles(), 1);
}

TEST_F(BookingFollowUpsTest, ARestoredEventBooksAgainUntilItsDayAndIsForgottenAfter) {
    // Saved before the deletion, so that the very same event can return at the same path.
    const std::string saved = fileText(eventId);
    deleteEvent(eventId);
    followBookingEvents();
    ASSERT_FALSE(occurrence(occurrenceId).appointmentDate);

    writeText(eventId, saved);
    followBookingEvents();
    EXPECT_EQ(occurrence(occurrenceId).appointmentDate, day("2025-03-18"));
    EXPECT_EQ(model->toast()->message,
              "“Dentist” is back in the agenda on Tue,\u00a0Mar\u00a018 at 2:30\u202FPM.");
    ASSERT_TRUE(link(occurrenceId));
    EXPECT_FALSE(link(occurrenceId)->deleted);

    // Deleted again, and looked at only after its day.
    ASSERT_TRUE(model->applyAction(Action::cancelAppointment(), "t-dentist"));
    // Sets up by hand a link that is marked deleted until 18 March and holds no agreement.
    model->agendaLinks().editBookingLinks([&](BookingLinks& links) {
        links[occurrenceId] = BookingLink{eventId, family, {}, {{{}, day("2025-03-18")}}};
    });
    writeText(eventId, saved);
    // One day past the mark: although the event file is back, the pass on 19 March drops the link
    // and books nothing.
    model->setTodayOverride(day("2025-03-19"));
    followBookingEvents();
    EXPECT_FALSE(link(occurrenceId));
    EXPECT_FALSE(occurrence(occurrenceId).appointmentDate);
}

// An event its organiser called off is the organiser's word: the booking that agreed with
// it is cancelled as for a deleted event, with the same toast and undo, and the event is
// left as written, never moved; confirmed again, it books the thing again.
TEST_F(BookingFollowUpsTest, AnEventCalledOffCancelsTheBookingUntilItIsConfirmedAgain) {
    const std::string saved = fileText(eventId);
    std::string calledOff = saved;
    // Goes in just before the event's closing line, so the status belongs to the event. The text
    // must contain that line, as insert() throws at npos.
    calledOff.insert(calledOff.find("END:VEVENT"), "STATUS:CANCELLED\r\n");
    writeText(eventId, calledOff);
    followBookingEvents();
    EXPECT_FALSE(occurrence(occurrenceId).appointmentDate);
    ASSERT_TRUE(model->toast());
    EXPECT_EQ(model->toast()->message, "“Dentist” removed from the agenda.");
    ASSERT_TRUE(link(occurrenceId)->deleted);
    EXPECT_EQ(fileText(eventId), calledOff);

    // The event is there and the booking is not, which looks like a restored event; a second pass
    // must still not book it.
    followBookingEvents();
    EXPECT_FALSE(occurrence(occurrenceId).appointmentDate) << "still called off: not back";
    EXPECT_EQ(fileText(eventId), calledOff);

    // The saved text has no cancelled status, so writing it back confirms the event.
    writeText(eventId, saved);
    followBookingEvents();
    EXPECT_EQ(occurrence(occurrenceId).appointmentDate, day("2025-03-18"));
    EXPECT_EQ(model->toast()->message,
              "“Dentist” is back in the agenda on Tue,\u00a0Mar\u00a018 at 2:30\u202FPM.");
}

TEST_F(BookingFollowUpsTest, AFollowUpTheEngineRefusesKeepsThePreviousErrorMessage) {
    const std::string saved = fileText(eventId);
    deleteEvent(eventId);
    followBookingEvents();
    model->setErrorMessage("earlier");
    // Back, but on a day before today: the engine refuses to book it there.
    writeText(eventId, saved);
    // The file has to be back before it can be moved. 9 * 60 = 540 minutes puts it at 09:00.
    moveEvent(eventId, day("2025-03-12"), 9 * 60);
    followBookingEvents();
    EXPECT_FALSE(occurrence(occurrenceId).appointmentDate);
    EXPECT_EQ(model->errorMessage(), "earlier");
    EXPECT_TRUE(link(occurrenceId)->deleted) << "the watch goes on";
}

TEST_F(BookingFollowUpsTest, AStoreThatCannotBeReadCancelsNothing) {
    const auto before = link(occurrenceId);
    const QString path = QString::fromStdString(eventId);
    const std::string saved = fileText(eventId);
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
    } cases[] = {
        {"an account folder that cannot be listed", [&] { breakRoot(); }, [&] { mendRoot(); }},
        // A file that opens but fails to read, also for an administrator.
        {"an event file that cannot be read",
         [&] {
             // The file has to go first, as QFile::link() does not replace an existing one.
             // Reading the linked path starts at address 0, which is not mapped, so the read fails
             // after a successful open.
             QFile::remove(path);
             QFile::link("/proc/self/mem", path);
         },
         [&] {
             // Removes the link and not what it points to; without this the text would be written
             // through the link.
             QFile::remove(path);
             writeText(eventId, saved);
         }},
    };
    model->setErrorMessage("earlier");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        // Makes sure the store really reports that it could not look. An answer that the event is
        // missing would rightly cancel the booking, and the checks below would then test something
        // else.
        ASSERT_TRUE(calendar->bookingEvent(eventId, std::nullopt).couldNotLook());
        followBookingEvents();
        EXPECT_EQ(occurrence(occurrenceId).appointmentDate, day("2025-03-18"));
        EXPECT_EQ(link(occurrenceId), before);
        EXPECT_FALSE(model->toast());
        c.mendIt();
    }
}

} // namespace
} // namespace norvalle
