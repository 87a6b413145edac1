// Every calendar write a change asks for waits with a word until it is written or the
// user lets it go: a copy for the default calendar gone or away waits for it as for a
// chosen one; the window's calendar line and what a quit names are what still waits, and
// go the moment nothing does; a move or a cancellation whose write waits says so in its
// toast and is named at the quit, while an undo that leaves nothing to write is silent
// about the calendar; choosing the own agenda lets every waiting write go, said.
#include "app/model/calendar/CalendarCopies.hpp"
#include "app/model/state/CopyToastWatch.hpp"
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace norvalle {
namespace {

class CalendarWritesWait : public CalendarMirrorFixture {
protected:
    const BookingFollow::Moment thursday{day("2025-03-20"), "10:00"};

    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        makeModel();
        appointmentThing("t-dentist", "Dentist");
    }

    void book(const std::string& trackerId) {
        ASSERT_TRUE(model->applyAction(Action::book(thursday.date, thursday.time), trackerId));
        settle();
    }
    void lockFamily() const {
        std::filesystem::permissions(family, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    }
    void unlockFamily() const {
        std::filesystem::permissions(family, std::filesystem::perms::owner_all);
    }
    void waitForTheRetry() {
        clock.advance(CalendarCopies::retryDelay);
        settle();
    }
    // Runs the clock until the service's calendars answer `listed`.
    void waitForTheCalendars(const std::function<bool()>& listed) {
        for (int turn = 0; turn < 500 && !listed(); ++turn) {
            clock.advance(std::chrono::milliseconds{500});
            settle();
            std::this_thread::sleep_for(std::chrono::milliseconds{2});
        }
        ASSERT_TRUE(listed());
    }
    std::string message() const { return model->toast() ? model->toast()->message : ""; }
    std::vector<WaitingCalendarWrite::Kind> waitingKinds() const {
        std::vector<WaitingCalendarWrite::Kind> kinds;
        for (const auto& write : model->waitingCalendarWrites().writes)
            kinds.push_back(write.kind);
        return kinds;
    }
};

// The default calendar, which took the first copy, goes: a copy asked for meanwhile waits
// for it, said under the same words as a chosen calendar gone, and is written once it is
// back, also across a restart.
TEST_F(CalendarWritesWait, ACopyForTheDefaultCalendarGoneOrAwayWaitsForIt) {
    struct Case {
        const char* label;
        std::filesystem::path moved;
    };
    for (const Case& c : {Case{"the calendar moved out", std::filesystem::path(family)},
                          Case{"the account folder away", root}}) {
        SCOPED_TRACE(c.label);
        defaults.remove("agenda.main");
        makeModel();
        appointmentThing("t-dentist", "Dentist");
        appointmentThing("t-optician", "Optician");
        book("t-dentist");
        ASSERT_EQ(eventFiles(), 1) << "the default calendar took it";

        const std::filesystem::path kept = temp / "kept";
        std::filesystem::rename(c.moved, kept);
        waitForTheCalendars([&] { return !model->calendarTitle(family); });
        book("t-optician");
        EXPECT_EQ(bookQueue().size(), 1u) << "not dropped";
        ASSERT_TRUE(model->calendarWriteFault());
        EXPECT_EQ(model->calendarWriteFault()->folder, family);
        EXPECT_NE(model->calendarWriteFault()->kind, CalendarWriteFault::Kind::refused);
        ASSERT_EQ(model->waitingCalendarWrites().writes.size(), 1u);
        EXPECT_EQ(model->waitingCalendarWrites().writes[0].calendarName, "Family")
            << "named as it was last listed";
        EXPECT_EQ(message(), "Appointment \u201cOptician\u201d booked, not written to Family yet.");

        makeModel();
        waitForTheRetry();
        EXPECT_EQ(bookQueue().size(), 1u) << "still waiting after a restart";
        std::filesystem::rename(kept, c.moved);
        waitForTheCalendars([&] { return bookQueue().empty(); });
        EXPECT_EQ(eventFiles(), 2);
        EXPECT_FALSE(model->calendarWriteFault());

        std::filesystem::remove_all(root);
        QDir().mkpath(QString::fromStdString(family));
        writeText(family + "/displayname", "Family\n");
        folder = temp / (std::string("book of ") + c.label);
    }
}

// A booking cancelled while its calendar's folder is moved out: its copy's removal waits
// for the calendar, said, and is made once the folder is back; the copy found again does
// not bring the booking back.
TEST_F(CalendarWritesWait, ACancellationWhileTheCalendarIsGoneWaitsForIt) {
    defaults.remove("agenda.main");
    makeModel();
    appointmentThing("t-dentist", "Dentist");
    book("t-dentist");
    ASSERT_EQ(eventFiles(), 1);
    const std::filesystem::path kept = temp / "kept";
    std::filesystem::rename(family, kept);
    waitForTheCalendars([&] { return !model->calendarTitle(family); });

    ASSERT_TRUE(model->applyAction(Action::cancelAppointment(), "t-dentist"));
    settle();
    clock.advance(CopyToastWatch::answerBound);
    settle();
    EXPECT_NE(message().find("Not written to Family yet."), std::string::npos) << message();
    EXPECT_EQ(waitingKinds(), std::vector{WaitingCalendarWrite::Kind::removal});
    EXPECT_TRUE(model->calendarWriteFault());

    std::filesystem::rename(kept, family);
    waitForTheCalendars([&] { return model->waitingCalendarWrites().empty(); });
    waitForTheRetry();
    EXPECT_EQ(eventFiles(), 0) << "the copy is removed";
    EXPECT_FALSE(model->calendarWriteFault());
    EXPECT_TRUE(model->agendaLinks().copyLinks().empty());
    EXPECT_EQ(message().find("back"), std::string::npos) << "not booked again: " << message();
}

// A copy the folder refuses waits under the banner; the line goes the moment nothing
// waits any more, without waiting for the folder: the booking undone, or cancelled. Its
// toast then says nothing waits: an undo said "Not written to Family yet." once its copy,
// never written, had nothing left to write.
TEST_F(CalendarWritesWait, TheCalendarLineGoesTheMomentNothingWaits) {
    struct Case {
        const char* label;
        std::function<void(CalendarWritesWait&)> takeBack;
    };
    const Case cases[] = {
        {"undone", [](CalendarWritesWait& test) { ASSERT_TRUE(test.undo.undo()); }},
        {"cancelled",
         [](CalendarWritesWait& test) {
             ASSERT_TRUE(test.model->applyAction(Action::cancelAppointment(), "t-dentist"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        lockFamily();
        book("t-dentist");
        ASSERT_TRUE(model->calendarWriteFault());
        ASSERT_FALSE(model->waitingCalendarWrites().empty());

        c.takeBack(*this);
        settle();
        clock.advance(CopyToastWatch::answerBound);
        EXPECT_EQ(message().find("Not written"), std::string::npos) << message();
        EXPECT_TRUE(bookQueue().empty());
        EXPECT_FALSE(model->calendarWriteFault()) << "nothing waits";
        EXPECT_TRUE(model->waitingCalendarWrites().empty());
        unlockFamily();
        waitForTheRetry();
        EXPECT_EQ(eventFiles(), 0);
        EXPECT_FALSE(model->calendarWriteFault());
    }
}

// A move and a cancellation of a booking whose copy is in a calendar that refuses
// writes: the toast says the change is not written there yet, the banner's line stays
// while it waits, the quit names it, and the write is made once the folder takes it.
TEST_F(CalendarWritesWait, AMoveOrACancellationThatWaitsSaysSoAndIsNamed) {
    book("t-dentist");
    ASSERT_EQ(eventFiles(), 1);
    const std::string copy = *model->agendaLinks().copyLinks().begin()->second.localId;
    const BookingFollow::Moment friday{day("2025-03-21"), "11:00"};
    lockFamily();
    ASSERT_TRUE(model->applyAction(Action::reschedule(friday.date, friday.time), "t-dentist"));
    settle();
    clock.advance(CopyToastWatch::answerBound);
    EXPECT_NE(message().find("Not written to Family yet."), std::string::npos) << message();
    ASSERT_TRUE(model->toast()->masked);
    EXPECT_NE(model->toast()->masked->find("Not written to Hidden calendar yet."),
              std::string::npos);
    EXPECT_EQ(model->toast()->button, Toast::Button::undo);
    EXPECT_FALSE(model->toast()->tellsDone) << "the move is not written: no success mark";
    EXPECT_EQ(waitingKinds(), std::vector{WaitingCalendarWrite::Kind::move});
    EXPECT_EQ(model->waitingCalendarWrites().writes[0].title, "Dentist");
    EXPECT_TRUE(model->calendarWriteFault());
    waitForTheRetry();
    EXPECT_EQ(eventMoment(copy), thursday) << "the folder still refuses";

    // Undone, the booking stands where its copy does: nothing waits, nothing is said.
    ASSERT_TRUE(undo.undo());
    settle();
    clock.advance(CopyToastWatch::answerBound);
    EXPECT_EQ(message().find("Not written"), std::string::npos) << message();
    EXPECT_TRUE(model->waitingCalendarWrites().empty());
    EXPECT_FALSE(model->calendarWriteFault());
    ASSERT_TRUE(undo.redo());
    settle();
    EXPECT_NE(message().find("Not written to Family yet."), std::string::npos) << message();
    EXPECT_EQ(waitingKinds(), std::vector{WaitingCalendarWrite::Kind::move});

    ASSERT_TRUE(model->applyAction(Action::cancelAppointment(), "t-dentist"));
    settle();
    EXPECT_NE(message().find("Not written to Family yet."), std::string::npos)
        << "the calendar refuses already: " << message();
    EXPECT_FALSE(model->toast()->tellsDone);
    EXPECT_EQ(waitingKinds(), std::vector{WaitingCalendarWrite::Kind::removal});

    unlockFamily();
    waitForTheRetry();
    EXPECT_EQ(eventFiles(), 0) << "the copy is removed";
    EXPECT_TRUE(model->waitingCalendarWrites().empty());
    EXPECT_FALSE(model->calendarWriteFault());

    // On a folder that takes writes the toast says what the change did, no more.
    appointmentThing("t-vet", "Vet");
    book("t-vet");
    ASSERT_TRUE(model->applyAction(Action::reschedule(friday.date, friday.time), "t-vet"));
    settle();
    const std::string moved = message();
    clock.advance(CopyToastWatch::answerBound);
    EXPECT_EQ(message(), moved);
    EXPECT_EQ(moved.find("Not written"), std::string::npos) << moved;
}

// An undo that brings back a booking whose copy the folder refuses says so in its toast.
TEST_F(CalendarWritesWait, AnUndoWhoseCopyWaitsSaysSo) {
    lockFamily();
    book("t-dentist");
    ASSERT_TRUE(model->applyAction(Action::cancelAppointment(), "t-dentist"));
    settle();
    ASSERT_TRUE(model->waitingCalendarWrites().empty());
    ASSERT_TRUE(undo.undo());
    settle();
    EXPECT_EQ(message().rfind("\u201cDentist\u201d undone.", 0), 0u) << message();
    EXPECT_NE(message().find("Not written to Family yet."), std::string::npos) << message();
    EXPECT_EQ(waitingKinds(), std::vector{WaitingCalendarWrite::Kind::copy});
    unlockFamily();
    waitForTheRetry();
    EXPECT_EQ(eventFiles(), 1);
}

// Choosing the own agenda lets every write that waits for a calendar go, with a word: a
// copy to write, a move and a removal of a copy already there. Nothing waits or is said
// any more, and none is made when the calendar takes writes again, nor after a restart:
// a copy moved or cancelled stays where it stood.
TEST_F(CalendarWritesWait, ChoosingTheOwnAgendaLetsEveryWaitingWriteGo) {
    const BookingFollow::Moment friday{day("2025-03-21"), "11:00"};
    struct Case {
        const char* label;
        bool bookedBefore;
        std::optional<Action> then;
        WaitingCalendarWrite::Kind waits;
        int filesLeft;
    };
    const Case cases[] = {
        {"a copy to write", false, std::nullopt, WaitingCalendarWrite::Kind::copy, 0},
        {"a move", true, Action::reschedule(friday.date, friday.time),
         WaitingCalendarWrite::Kind::move, 1},
        {"a removal", true, Action::cancelAppointment(), WaitingCalendarWrite::Kind::removal, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(family);
        QDir().mkpath(QString::fromStdString(family));
        writeText(family + "/displayname", "Family\n");
        folder = temp / (std::string("book with ") + c.label);
        makeModel();
        appointmentThing("t-dentist", "Dentist");
        std::string copy;
        if (c.bookedBefore) {
            book("t-dentist");
            ASSERT_EQ(eventFiles(), 1);
            copy = *model->agendaLinks().copyLinks().begin()->second.localId;
        }
        lockFamily();
        if (c.then) {
            ASSERT_TRUE(model->applyAction(*c.then, "t-dentist"));
            settle();
        } else {
            book("t-dentist");
        }
        ASSERT_EQ(waitingKinds(), std::vector{c.waits});
        ASSERT_TRUE(model->calendarWriteFault());

        model->setMainAgenda(MainAgendaChoice::norvalle());
        settle();
        EXPECT_TRUE(bookQueue().empty());
        EXPECT_TRUE(model->waitingCalendarWrites().empty()) << "the quit names none";
        EXPECT_FALSE(model->calendarWriteFault()) << "the banner's line goes";
        EXPECT_EQ(message(), "One calendar change that was waiting is let go: Norvalle keeps "
                             "your appointments from now on.");
        unlockFamily();
        waitForTheRetry();
        makeModel();
        waitForTheRetry();
        EXPECT_EQ(eventFiles(), c.filesLeft);
        if (c.bookedBefore) {
            EXPECT_EQ(eventMoment(copy), thursday) << "the copy stays where it stood";
        }
        EXPECT_TRUE(model->waitingCalendarWrites().empty());
        EXPECT_FALSE(model->calendarWriteFault());
        defaults.setString("agenda.main", family);
    }
}

// A booking the book holds without any event of its own (as a book from before the own
// agenda keeps it), marked done at another hour once a calendar that refuses writes is the
// main one: the done's copy waits, said; undone, the booking stands as it stood, with no
// event and no copy asked of any calendar: nothing waits, and the undo's toast names no calendar.
TEST_F(CalendarWritesWait, AnUndoThatLeavesNothingToWriteSaysNothingWaits) {
    model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
        Occurrence booking;
        booking.id = "occ-dentist";
        booking.appointmentDate = thursday.date;
        booking.appointmentTime = thursday.time;
        booking.bookedOn = day("2025-03-10");
        state.occurrences.insert_or_assign(
            booking.id, Stamped<OccurrenceRecord>({"t-dentist", booking}, stamp, device));
    });
    settle();
    clock.advance(std::chrono::hours{24 * 7});
    settle();
    ASSERT_EQ(eventFiles(), 0);
    lockFamily();
    ASSERT_TRUE(model->applyAction(Action::complete(thursday.date, "12:00"), "t-dentist"));
    settle();
    clock.advance(CopyToastWatch::answerBound);
    settle();
    EXPECT_NE(message().find("Not written to Family yet."), std::string::npos) << message();
    ASSERT_FALSE(model->waitingCalendarWrites().empty());

    ASSERT_TRUE(undo.undo());
    settle();
    clock.advance(CopyToastWatch::answerBound);
    settle();
    EXPECT_TRUE(model->waitingCalendarWrites().empty());
    EXPECT_FALSE(model->calendarWriteFault());
    EXPECT_EQ(message().find("Not written"), std::string::npos) << message();
}

} // namespace
} // namespace norvalle
