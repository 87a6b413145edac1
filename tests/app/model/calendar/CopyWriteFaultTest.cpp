// A calendar copy the calendars could not take stays queued, is said in the window with
// its folder and cause, and is written within seconds of the folder taking writes again,
// also after a restart; a copy whose calendar is gone waits for it, or for another main
// calendar.
#include "app/model/calendar/CalendarCopies.hpp"
#include "app/model/state/CopyToastWatch.hpp"
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"
#include "tests/support/CapturedDiagnostics.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace norvalle {
namespace {

class CopyWriteFault : public CalendarMirrorFixture {
protected:
    const BookingFollow::Moment thursday{day("2025-03-20"), "10:00"};

    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        makeModel();
        appointmentThing("t-dentist", "Dentist");
    }

    // Books Dentist on Thursday; `meanwhile` runs before the copy pass writes.
    void book(const std::function<void()>& meanwhile) {
        ASSERT_TRUE(model->applyAction(Action::book(thursday.date, thursday.time), "t-dentist"));
        meanwhile();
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
    bool queued() const { return !bookQueue().empty(); }
    const Event& ownEvent() const { return model->state().events.begin()->second.value; }
};

TEST_F(CopyWriteFault, ACopyTheFolderRefusesWaitsIsSaidAndIsWrittenOnceItTakesWrites) {
    book([&] { lockFamily(); });
    EXPECT_EQ(eventFiles(), 0);
    EXPECT_TRUE(queued()) << "kept for the next pass";
    EXPECT_EQ(model->calendarWriteFault(), (CalendarWriteFault::of(EACCES, family)));
    ASSERT_EQ(model->state().events.size(), 1u) << "the booking stands";

    // Still refused: still waiting, also after a restart.
    waitForTheRetry();
    EXPECT_EQ(eventFiles(), 0);
    makeModel();
    EXPECT_TRUE(queued());
    EXPECT_TRUE(model->calendarWriteFault());

    unlockFamily();
    waitForTheRetry();
    EXPECT_EQ(eventFiles(), 1);
    EXPECT_FALSE(queued());
    EXPECT_FALSE(model->calendarWriteFault()) << "the window says nothing more";
    EXPECT_TRUE(model->agendaLinks().copyLinks().contains(ownEvent().id));
    EXPECT_TRUE(ownEvent().copyUid);
}

// A booking's toast names the calendar as the copy's home only while the copy may be
// there: once the folder refuses it the toast says it is not written there yet, and a
// booking made while the folder already refuses says so at once. The undo stays.
TEST_F(CopyWriteFault, TheBookingToastSaysTheCopyIsNotWrittenWhileTheFolderRefusesIt) {
    const auto message = [&] { return model->toast() ? model->toast()->message : ""; };
    book([] {});
    const std::string written = message();
    EXPECT_EQ(written.rfind(
                  "Appointment “Dentist” on Thu,\u00a0Mar\u00a020 at 10:00\u202fAM in Family.", 0),
              0u)
        << written;
    clock.advance(CopyToastWatch::answerBound);
    EXPECT_EQ(message(), written) << "the copy is written";

    appointmentThing("t-optician", "Optician");
    lockFamily();
    ASSERT_TRUE(model->applyAction(Action::book(thursday.date, thursday.time), "t-optician"));
    EXPECT_NE(message().find("in Family."), std::string::npos) << "on its way";
    settle();
    ASSERT_TRUE(model->calendarWriteFault());
    EXPECT_EQ(message(), "Appointment “Optician” booked, not written to Family yet.");
    EXPECT_EQ(model->toast()->masked,
              "Appointment “Optician” booked, not written to Hidden calendar yet.");
    EXPECT_EQ(model->toast()->button, Toast::Button::undo);

    appointmentThing("t-vet", "Vet");
    ASSERT_TRUE(model->applyAction(Action::book(thursday.date, thursday.time), "t-vet"));
    EXPECT_EQ(message(), "Appointment “Vet” booked, not written to Family yet.")
        << "the folder refused the last copy";
    settle();
    EXPECT_EQ(message(), "Appointment “Vet” booked, not written to Family yet.");
}

// The event editor's save into a calendar whose folder refuses writes says what failed, why,
// of the calendar by its name, and what to do, as the editor saves (on the window's thread
// and off it); so does a deletion there.
TEST_F(CopyWriteFault, AnEventTheFolderRefusesSaysWhyInTheEditor) {
    const std::string expected =
        "Norvalle cannot write in the folder of the calendar \u201cFamily\u201d (" + family +
        "). Make the folder writable for your account.";
    ASSERT_TRUE(model->saveEvent(draftAt("Piano", day("2025-03-21"), "17:00"), std::nullopt,
                                 CalendarService::Span::thisEvent));
    lockFamily();
    EXPECT_FALSE(model->saveEvent(draftAt("Concert", day("2025-03-21"), "18:00"), std::nullopt,
                                  CalendarService::Span::thisEvent));
    EXPECT_EQ(model->errorMessage(), "The event could not be saved. " + expected);

    std::optional<bool> saved;
    model->requestSaveEvent(draftAt("Choir", day("2025-03-21"), "19:00"), std::nullopt,
                            CalendarService::Span::thisEvent, [&](bool done) { saved = done; });
    settle();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(*saved);
    EXPECT_EQ(model->errorMessage(), "The event could not be saved. " + expected);

    const auto events =
        calendar->events(paris.startOfDay(day("2025-03-21")), paris.startOfDay(day("2025-03-22")));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(model->deleteEvent(events.front(), CalendarService::Span::thisEvent));
    EXPECT_EQ(model->errorMessage(), "The event could not be saved. " + expected);
    unlockFamily();
}

// A calendar's notice while a refused copy waits for its retry (the failed write's own
// temporary file raises one) leaves the copy to the retry rather than writing again.
TEST_F(CopyWriteFault, ANoticeWhileACopyWaitsLeavesItToTheRetry) {
    book([&] { lockFamily(); });
    ASSERT_TRUE(queued());
    unlockFamily();
    followBookingEvents();
    EXPECT_EQ(eventFiles(), 0) << "left to the retry";
    EXPECT_TRUE(queued());
    waitForTheRetry();
    EXPECT_EQ(eventFiles(), 1);
    EXPECT_FALSE(queued());
}

// A move of the copy that the folder refuses is made again once it takes writes.
TEST_F(CopyWriteFault, AMoveTheFolderRefusesIsMadeOnceItTakesWrites) {
    book([] {});
    ASSERT_EQ(eventFiles(), 1);
    const std::string copy = *model->agendaLinks().copyLinks().at(ownEvent().id).localId;
    const BookingFollow::Moment friday{day("2025-03-21"), "11:00"};
    lockFamily();
    ASSERT_TRUE(model->applyAction(Action::reschedule(friday.date, friday.time), "t-dentist"));
    settle();
    EXPECT_EQ(eventMoment(copy), thursday);
    EXPECT_TRUE(model->calendarWriteFault());

    unlockFamily();
    waitForTheRetry();
    EXPECT_EQ(eventMoment(copy), friday);
    EXPECT_FALSE(model->calendarWriteFault());
    ASSERT_EQ(model->state().events.size(), 1u);
}

// The account folder is not there at start (a drive not mounted yet): the queued copy
// waits, said once, and is written once the folder is back.
TEST_F(CopyWriteFault, ACopyWhoseAccountFolderIsAwayWaitsForIt) {
    const std::filesystem::path away = temp / "calendars-away";
    book([&] { std::filesystem::rename(root, away); });
    EXPECT_TRUE(queued());
    CapturedDiagnostics diagnostics;
    makeModel();
    waitForTheRetry();
    EXPECT_TRUE(queued());
    std::size_t said = 0;
    for (const std::string& line : diagnostics.lines())
        said += line.find("is not there") != std::string::npos;
    EXPECT_EQ(said, 1u) << diagnostics.text();

    std::filesystem::rename(away, root);
    waitForTheRetry();
    EXPECT_EQ(eventFiles(), 1);
    EXPECT_FALSE(queued());
}

// The queued copy's calendar is gone from an account folder that lists, or the account
// folder is there but empty (a drive unmounted under its mount point): the copy waits,
// said with the calendar, and is written once the calendar is back, or into the main
// calendar the user chooses instead.
TEST_F(CopyWriteFault, ACopyWhoseCalendarIsGoneWaitsForItOrForAnotherCalendar) {
    for (const bool choosesAnother : {false, true}) {
        SCOPED_TRACE(choosesAnother ? "another calendar chosen" : "the calendar back");
        const std::filesystem::path kept = temp / "family-kept";
        book([&] { std::filesystem::rename(family, kept); });
        waitForTheRetry();
        EXPECT_TRUE(queued());
        ASSERT_TRUE(model->calendarWriteFault());
        EXPECT_EQ(model->calendarWriteFault()->folder, family);
        EXPECT_NE(model->calendarWriteFault()->kind, CalendarWriteFault::Kind::refused);
        makeModel();
        waitForTheRetry();
        EXPECT_TRUE(queued()) << "still waiting after a restart";

        std::string written = family;
        if (choosesAnother) {
            written = (root / "work").string();
            QDir().mkpath(QString::fromStdString(written));
            writeText(written + "/displayname", "Work\n");
            // Once the service holds the new calendar, as the settings list it.
            for (int turn = 0; turn < 500 && !model->calendarTitle(written); ++turn) {
                clock.advance(std::chrono::milliseconds{500});
                settle();
                std::this_thread::sleep_for(std::chrono::milliseconds{2});
            }
            ASSERT_TRUE(model->calendarTitle(written));
            model->setMainAgenda(MainAgendaChoice::calendar(written));
        } else {
            std::filesystem::rename(kept, family);
        }
        waitForTheRetry();
        EXPECT_FALSE(queued());
        EXPECT_FALSE(model->calendarWriteFault());
        EXPECT_EQ(QDir(QString::fromStdString(written)).entryList({"*.ics"}, QDir::Files).size(),
                  1);
        // Over again, from a calendar of its own.
        std::filesystem::remove_all(family);
        std::filesystem::remove_all(kept);
        std::filesystem::remove_all(root / "work");
        QDir().mkpath(QString::fromStdString(family));
        writeText(family + "/displayname", "Family\n");
        defaults.setString("agenda.main", family);
        folder = temp / "second book";
        makeModel();
        appointmentThing("t-dentist", "Dentist");
    }
}

} // namespace
} // namespace norvalle
