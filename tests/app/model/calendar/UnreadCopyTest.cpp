// A copy the store cannot read back is never taken as deleted: the passes cancel no
// booking and delete no own event for it, and say it once. The copy of a thing whose
// note passes what the reader takes is written cut, so that it reads back.
#include "app/services/VdirFolders.hpp"
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/RepeatedText.hpp"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class UnreadCopy : public CalendarMirrorFixture {
protected:
    const BookingFollow::Moment thursday{day("2025-03-20"), "10:00"};

    // Dentist, whose note is `note`, booked on Thursday with its copy written.
    std::string bookDentist(const std::string& note) {
        makeModel();
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            Tracker thing = ActionFixture::thing("t-dentist", "Dentist",
                                                 Schedule::interval(DateDuration::make(0, 6, 0, 0)),
                                                 Mode::appointment);
            thing.note = note;
            state.trackers.insert_or_assign("t-dentist", Stamped<Tracker>(thing, stamp, device));
        });
        if (!model->applyAction(Action::book(thursday.date, thursday.time), "t-dentist"))
            throw std::runtime_error("the booking was refused");
        settle();
        const auto& links = model->agendaLinks().copyLinks();
        if (links.size() != 1 || !links.begin()->second.localId)
            throw std::runtime_error("no copy was linked");
        return *links.begin()->second.localId;
    }

    // The booking and its own event stand, linked to their copy.
    void expectBooked() const {
        ASSERT_EQ(model->state().events.size(), 1u);
        const Occurrence& booked = model->state().occurrences.begin()->second.value.occurrence;
        EXPECT_EQ(booked.appointmentDate, thursday.date);
        EXPECT_EQ(model->agendaLinks().copyLinks().size(), 1u);
    }

    // Passes as a day of use runs them: at start, on activations, on the store's notices.
    void passTwice() {
        for (int pass = 0; pass < 2; ++pass) {
            clock.advance(std::chrono::seconds(10));
            followBookingEvents();
        }
    }
};

TEST_F(UnreadCopy, ACopyFileTheStoreSkipsCancelsNothingAndIsSaidOnce) {
    const std::string tooLarge =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\nBEGIN:VEVENT\r\n"
        "UID:big\r\nDTSTAMP:20250101T000000Z\r\nDTSTART:20250320T090000Z\r\n"
        "DTEND:20250320T093000Z\r\nSUMMARY:Dentist\r\nDESCRIPTION:" +
        repeated("x", VdirFolders::maximumEventTextSize) + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"too large", tooLarge},
        {"malformed", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:tomorrow\r\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string copy = bookDentist("Bring the card");
        writeText(copy, c.text);
        CapturedDiagnostics diagnostics;
        passTwice();
        expectBooked();
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(copy)));
        std::size_t said = 0;
        for (const std::string& line : diagnostics.lines())
            said += line.find("cannot be looked up") != std::string::npos;
        EXPECT_EQ(said, 1u) << diagnostics.text();
        // The next case books again.
        std::filesystem::remove(copy);
        for (const char* key : {"agenda.copyLinks", "agenda.bookingLinks", "agenda.pendingCopies"})
            defaults.remove(key);
        model.reset();
        folder = temp / c.name;
    }
}

TEST_F(UnreadCopy, TheCopyOfANoteLongerThanTheReaderTakesIsCutToWhatItTakes) {
    const std::string note = repeated("Apport\xC3\xA9 le dossier, ", 100'000) + "fin";
    ASSERT_GT(note.size(), VdirFolders::maximumEventTextSize);
    const std::string copy = bookDentist(note);
    EXPECT_LE(QFileInfo(QString::fromStdString(copy)).size(),
              qint64(VdirFolders::maximumEventTextSize));
    EXPECT_EQ(eventMoment(copy), thursday) << "the copy reads back";
    passTwice();
    expectBooked();
    EXPECT_EQ(model->state().events.begin()->second.value.note, note) << "the book keeps it whole";
}

} // namespace
} // namespace norvalle
