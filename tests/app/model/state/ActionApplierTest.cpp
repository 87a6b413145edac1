/*
 * Runs actions through the applier over a seeded book and checks what comes out: the toast or the
 * refusal, the undo step, the event copies handed to the host and the calendar writes. Tests of
 * applyAction look mainly at the words the user gets, those of performAction at its result, its
 * commit and the records it makes. Things and occurrences are seeded straight into the owner's
 * state, so seeding is no undo step of its own. Where several actions run in one test, a copy of
 * the seeded state is put back between them, because the dates in the messages follow from the
 * occurrences present.
 */
#include "core/calendar/EngineError.hpp"
#include "tests/app/model/state/ActionFixture.hpp"

#include <QString>
#include <gtest/gtest.h>
#include <stdexcept>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

class ActionApplierTest : public ActionFixture {
protected:
    // The second argument of the duration counts months. Done on 14 March, the day these tests
    // take as today, this thing comes back on 14 April; the six months of the dentist lead from a
    // booking on 18 March to September.
    const Tracker monthly =
        thing("t-monthly", "Water the ficus", Schedule::interval(DateDuration::make(0, 1, 0, 0)));
    const Tracker dentist =
        thing("t-dentist", "Dentist", Schedule::interval(DateDuration::make(0, 6, 0, 0)),
              Mode::appointment);
    // A once schedule has no next time, so the messages for this thing and the doctor end without
    // a return date or say that it will not come back.
    const Tracker passport = thing("t-passport", "Passport", Schedule::once());
    const Tracker doctor = thing("t-doctor", "See Dr.", Schedule::once(), Mode::appointment);
    const Tracker haircut =
        thing("t-haircut", "Haircut", Schedule::interval(DateDuration::make(0, 2, 0, 0)),
              Mode::appointment);
    const Tracker windows =
        thing("t-windows", "Clean the windows", Schedule::interval(DateDuration::make(0, 3, 0, 0)));

    // Makes an occurrence that is booked but has no completion. Its booking day, 1 March, must not
    // lie after the appointment given, because the engine has a refusal for an appointment before
    // the day it was booked.
    static Occurrence bookedFor(const char* id, const char* appointment) {
        Occurrence occurrence;
        occurrence.id = id;
        occurrence.appointmentDate = day(appointment);
        occurrence.bookedOn = day("2025-03-01");
        return occurrence;
    }

    // The base SetUp has to run first, as it builds the commit and the applier. The things are
    // stored afterwards, straight into the state they work on.
    void SetUp() override {
        ActionFixture::SetUp();
        // The completion day and the appointment day differ on purpose: taking this mark back must
        // name Wednesday 19 February, the appointment, and not the 20th, when it was marked.
        store(monthly, {doneOn("occurrence-1", "2025-02-20", "2025-02-19")});
        store(dentist, {doneOn("occurrence-2", "2024-10-01")});
        store(passport);
        store(doctor);
        store(haircut, {bookedFor("occurrence-3", "2025-03-20")});
        // 10 March is already past on 14 March, so this booking without a completion is presumed
        // done and can be taken back with notDone and no id. The haircut's 20 March is still to
        // come.
        store(windows, {bookedFor("occurrence-4", "2025-03-10")});
    }
};

TEST_F(ActionApplierTest, EachAcceptedActionSaysWhatHappenedByItsCaseAndMode) {
    // Messages are compared character for character, so the expected texts carry the no-break
    // space (U+00A0) inside dates and the narrow one (U+202F) before AM and PM. A time that does
    // not read, such as "soon", is left out of the message while the day still counts. Next times
    // are reckoned from the new day: the haircut moved to 21 March returns two months later, in
    // May, and the completion edited to 21 February returns on 21 March.
    struct Case {
        const char* name;
        Action action;
        const char* trackerId;
        const char* message;
    } cases[] = {
        {"planning a task at a time", Action::book(day("2025-03-18"), "9:05"), "t-monthly",
         "“Water the ficus” planned on Tue,\u00a0Mar\u00a018 at 9:05\u202FAM. Then on "
         "April\u00a018."},
        {"planning a task for a day", Action::book(day("2025-03-18")), "t-monthly",
         "“Water the ficus” planned on Tue,\u00a0Mar\u00a018. Then on April\u00a018."},
        {"booking an appointment at a time", Action::book(day("2025-03-18"), "14:30"), "t-dentist",
         "Appointment “Dentist” on Tue,\u00a0Mar\u00a018 at 2:30\u202FPM. Then in "
         "September\u00a02025."},
        {"booking an appointment for a day", Action::book(day("2025-03-18")), "t-dentist",
         "Appointment “Dentist” on Tue,\u00a0Mar\u00a018. Then in September\u00a02025."},
        {"booking a once thing", Action::book(day("2025-03-18")), "t-doctor",
         "Appointment “See Dr.” on Tue,\u00a0Mar\u00a018."},
        {"completing a returning thing", Action::complete(), "t-monthly",
         "“Water the ficus” done. Next time on April\u00a014."},
        {"completing a once thing", Action::complete(), "t-passport",
         "“Passport” done. It will not come back afterwards."},
        {"completing a title ending in a full stop", Action::complete(), "t-doctor",
         "“See Dr.” done. It will not come back afterwards."},
        {"snoozing", Action::snooze(SnoozePeriod::week), "t-monthly",
         "“Water the ficus” snoozed until Mar\u00a021."},
        {"taking back a done mark by id", Action::notDone("occurrence-1"), "t-monthly",
         "“Water the ficus” is no longer marked as done on Wed,\u00a0Feb\u00a019."},
        {"taking back a presumed completion", Action::notDone(), "t-windows",
         "“Clean the windows” is no longer marked as done."},
        {"unplanning a task", Action::cancelAppointment(), "t-windows",
         "“Clean the windows” unplanned."},
        {"cancelling an appointment", Action::cancelAppointment(), "t-haircut",
         "Appointment “Haircut” cancelled."},
        {"moving an appointment to a time", Action::reschedule(day("2025-03-21"), "9:15"),
         "t-haircut",
         "Appointment “Haircut” moved to Fri,\u00a0Mar\u00a021 at 9:15\u202FAM. Then in "
         "May\u00a02025."},
        {"moving an appointment to a time that does not read",
         Action::reschedule(day("2025-03-21"), "soon"), "t-haircut",
         "Appointment “Haircut” moved to Fri,\u00a0Mar\u00a021. Then in May\u00a02025."},
        {"moving a task", Action::reschedule(day("2025-03-21"), "17:00"), "t-windows",
         "“Clean the windows” planned on Fri,\u00a0Mar\u00a021 at 5:00\u202FPM. Then in "
         "June\u00a02025."},
        {"bookmarking", Action::bookmark(true), "t-monthly", "“Water the ficus” done."},
        {"editing a completion", Action::editCompletion("occurrence-1", day("2025-02-21"), "8:00"),
         "t-monthly",
         "“Water the ficus” done on Fri,\u00a0Feb\u00a021 at 8:00\u202FAM. It comes back on "
         "March\u00a021."},
        {"skipping a cycle", Action::skipCycle(), "t-monthly", "“Water the ficus” done."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of the whole state, put back at the end of the pass. Without it a later case
        // would start from the thing as an earlier one left it, for example with the task already
        // planned.
        const GlobalState seeded = owner.current;
        // Asserted rather than expected, because the checks below read through the toast and a
        // refused action leaves none.
        ASSERT_TRUE(applier->applyAction(c.action, c.trackerId));
        ASSERT_TRUE(toasts.toast());
        EXPECT_EQ(toasts.toast()->message, c.message);
        EXPECT_FALSE(toasts.toast()->masked);
        EXPECT_EQ(toasts.toast()->button, Toast::Button::undo);
        owner.current = seeded;
    }
}

// A booking whose own event waits for its copy hands over the copy with the words that
// say it is not written in its calendar yet, for the model to show should the copy wait.
TEST_F(ActionApplierTest, ABookingNamesTheCalendarItWentToAndHidesItWhenMasked) {
    // Gives the thing an open occurrence with a known id. The booking link case keys its link by
    // that id, which would be impossible with an occurrence made during the action, since its id
    // is random.
    Occurrence waiting;
    waiting.id = "occurrence-open";
    waiting.dueDate = day("2025-03-20");
    store(monthly, {doneOn("occurrence-1", "2025-02-20"), waiting});
    const GlobalState seeded = owner.current;
    // The masked text replaces the calendar's name and keeps the title and dates, so cases with
    // different calendars can share it. Without a calendar there is nothing to hide and no masked
    // text.
    const char* masked = "“Water the ficus” planned on Tue,\u00a0Mar\u00a018 in Hidden calendar. "
                         "Then on April\u00a018.";
    // An empty notWritten means that no copy may wait. The main calendar gives the booking an own
    // event whose copy waits; a booking link points to an event already in a calendar, so nothing
    // waits there.
    struct Case {
        const char* name;
        std::optional<std::string> mainCalendar;
        BookingLinks links;
        std::map<std::string, std::string> calendars;
        const char* message;
        std::optional<std::string> masked;
        std::optional<ToastTexts> notWritten;
    } cases[] = {
        {"own event waiting for its copy",
         "cal-family",
         {},
         {{"cal-family", "Family"}},
         "“Water the ficus” planned on Tue,\u00a0Mar\u00a018 in Family. Then on April\u00a018.",
         masked,
         ToastTexts{"“Water the ficus” planned, not written to Family yet.",
                    "“Water the ficus” planned, not written to Hidden calendar yet."}},
        {"booking link",
         std::nullopt,
         {{"occurrence-open", BookingLink{"e", std::string("cal-work"), {}, {}}}},
         {{"cal-work", "Work"}},
         "“Water the ficus” planned on Tue,\u00a0Mar\u00a018 in Work. Then on April\u00a018.",
         masked,
         std::nullopt},
        {"calendar gone",
         "cal-gone",
         {},
         {},
         "“Water the ficus” planned on Tue,\u00a0Mar\u00a018 in . Then on April\u00a018.",
         masked,
         ToastTexts{"“Water the ficus” planned, not written to its calendar yet.",
                    "“Water the ficus” planned, not written to its calendar yet."}},
        {"no calendar",
         std::nullopt,
         {},
         {},
         "“Water the ficus” planned on Tue,\u00a0Mar\u00a018. Then on April\u00a018.",
         std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.current = seeded;
        // The host lives through all the cases, so its records are emptied first; otherwise the
        // count of one waiting copy would include those of earlier cases.
        host.copies.clear();
        host.waitingCopies.clear();
        host.mainCalendar = c.mainCalendar;
        host.links = c.links;
        host.calendars = c.calendars;
        ASSERT_TRUE(applier->applyAction(Action::book(day("2025-03-18")), "t-monthly"));
        ASSERT_TRUE(toasts.toast());
        EXPECT_EQ(toasts.toast()->message, c.message);
        EXPECT_EQ(toasts.toast()->masked, c.masked);
        if (!c.notWritten) {
            EXPECT_TRUE(host.waitingCopies.empty());
            continue;
        }
        ASSERT_EQ(host.waitingCopies.size(), 1u);
        const WaitingCopy& copy = host.waitingCopies.front();
        EXPECT_EQ(copy.notWritten, *c.notWritten);
        // Reading the main calendar without a check is allowed here, because the cases that expect
        // a waiting copy are the ones that set it.
        EXPECT_EQ(copy.calendarId, *c.mainCalendar);
        EXPECT_EQ(host.copies.count(copy.eventId), 1u) << "the booking's own event";
    }
}

TEST_F(ActionApplierTest, AnAcceptedActionIsOneUndoStepFromTheStateBefore) {
    const GlobalState before = owner.current;
    ASSERT_TRUE(applier->applyAction(Action::complete(), "t-monthly"));
    ASSERT_EQ(steps.size(), 1u);
    // The step holds the lines the action changed, and only those.
    auto differences = BookLine::keyChanges(before, owner.current);
    // Removed lines belong to the step as well, since undoing has to bring them back. Merging them
    // into the changed ones gives the full set of keys the step must hold.
    LineKeys changedLines = differences.changed;
    changedLines.merge(differences.removed);
    EXPECT_EQ(steps[0].keys, changedLines);
    // Completing writes to the occurrences and not to the thing's own line, so that line must stay
    // out of the step.
    EXPECT_FALSE(steps[0].keys.contains("trackers/t-monthly"));
    // Both sides are cut down to the step's keys before comparing, as the step keeps only those
    // lines and not the whole state.
    EXPECT_EQ(steps[0].before, restricted(before, steps[0].keys));
    EXPECT_EQ(steps[0].after, restricted(owner.current, steps[0].keys));
    EXPECT_EQ(changes->undoDepth(), 0);
    EXPECT_EQ(host.calendarWrites.size(), 1u);
    EXPECT_EQ(reopenedBook(), owner.current) << "the book holds the change";
}

TEST_F(ActionApplierTest, ARefusalSaysWhyShowsNoToastAndChangesNothing) {
    toasts.show("Earlier.", std::nullopt, Toast::Button::undo);
    // Set beforehand to show that a new refusal replaces an older message.
    host.errorMessage = "An older refusal.";
    const GlobalState before = owner.current;
    const int changesBefore = notice.changes;

    // 15 March is one day after the tests' today, which makes this a completion in the future.
    EXPECT_FALSE(applier->applyAction(Action::complete(day("2025-03-15")), "t-monthly"));
    EXPECT_EQ(host.errorMessage, "You cannot mark something as done on a day still to come.");
    EXPECT_FALSE(toasts.toast()) << "the change opened and took the earlier toast away";
    EXPECT_EQ(owner.current, before);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(host.queuedCopies.empty());
    EXPECT_TRUE(host.calendarWrites.empty());
    EXPECT_EQ(notice.changes, changesBefore);

    ASSERT_TRUE(applier->applyAction(Action::complete(), "t-monthly"));
    EXPECT_FALSE(host.errorMessage) << "an accepted action clears the message";
}

TEST_F(ActionApplierTest, RefusalsReadAsTheirKeys) {
    // Refusals with wording of their own come first. The others share the general text, so a new
    // engine error without a text of its own should be expected to read that way too.
    struct Case {
        EngineError error;
        const char* message;
    } cases[] = {
        {EngineError::completionInFuture(),
         "You cannot mark something as done on a day still to come."},
        {EngineError::appointmentBeforeBooking(),
         "The appointment cannot be before the day it was booked."},
        {EngineError::invalidState(), "This action is no longer possible for this thing."},
        {EngineError::invalidDate(), "This date is not valid."},
        {EngineError::bookingInFuture(), "Something went wrong."},
        {EngineError::openOccurrenceExists(), "Something went wrong."},
        {EngineError::unsupportedSchedule("weekly"), "Something went wrong."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applier->engineErrorMessage(std::make_exception_ptr(c.error)), c.message)
            << c.error.code();
    // An exception that is no EngineError also gets the general text, and its own words, here
    // "disk", do not reach the user.
    EXPECT_EQ(applier->engineErrorMessage(std::make_exception_ptr(std::runtime_error("disk"))),
              "Something went wrong.");
}

// Unlike a refusal by the engine, an unknown thing is turned away before a change opens, so the
// earlier toast stays and the shelf is not written to.
TEST_F(ActionApplierTest, AnUnknownThingKeepsThePreviousToast) {
    toasts.show("Earlier.", std::nullopt, Toast::Button::undo);
    const int writes = toastWrites;
    EXPECT_FALSE(applier->applyAction(Action::complete(), "t-nothing"));
    EXPECT_FALSE(applier->performAction(Action::complete(), "t-nothing", false));
    EXPECT_EQ(toastMessage(), "Earlier.");
    EXPECT_EQ(toastWrites, writes);
    EXPECT_FALSE(applier->comingBackText({Action::complete()}, "t-nothing"));
}

TEST_F(ActionApplierTest, PerformingAnActionThatChangesNothingIsStillAccepted) {
    // The presumed appointment of 10 March is the last time already.
    const GlobalState before = owner.current;
    const int changesBefore = notice.changes;
    // The final false says that the action does not come from a calendar, which is why a calendar
    // write is still expected below.
    EXPECT_TRUE(applier->performAction(Action::setLastTime(day("2025-03-10")), "t-windows", false));
    EXPECT_EQ(ThingIndex(owner.current).occurrences("t-windows"),
              ThingIndex(before).occurrences("t-windows"));
    EXPECT_EQ(notice.changes, changesBefore + 1) << "the commit still runs and counts";
    EXPECT_EQ(host.queuedCopies.size(), 1u);
    EXPECT_EQ(host.calendarWrites.size(), 1u);
    EXPECT_TRUE(steps.empty()) << "no undo step without a change";
    EXPECT_FALSE(toasts.toast());
}

TEST_F(ActionApplierTest, AGivenEventIdNamesTheFirstNewOwnEventAndCalendarEditsAreNotWrittenBack) {
    // The true marks the action as coming from the calendar, so writing it back there is left out.
    // The last argument is the id that the new own event must take instead of a random one.
    ASSERT_TRUE(applier->performAction(Action::book(day("2025-03-18"), "9:00"), "t-dentist", true,
                                       std::nullopt, std::string("event-given")));
    const Occurrence booked = openOccurrence("t-dentist");
    EXPECT_EQ(booked.eventId, "event-given");
    EXPECT_TRUE(owner.current.events.contains("event-given"));
    // The copy is queued under the given id too, so the occurrence, the event and the queue all
    // agree on it.
    EXPECT_EQ(host.queuedCopies.back(), std::vector<std::string>{"event-given"});
    EXPECT_TRUE(host.calendarWrites.empty()) << "the change came from the calendar";
}

TEST_F(ActionApplierTest, NewRecordsGetFreshIdentifiers) {
    ASSERT_TRUE(
        applier->performAction(Action::book(day("2025-03-18"), "9:00"), "t-dentist", false));
    // Looked up by being open, because its random id cannot be known beforehand.
    const Occurrence booked = openOccurrence("t-dentist");
    // "occurrence-" has 11 characters and the random part 36, which makes 47; "event-" has 6,
    // which makes 42.
    EXPECT_EQ(booked.id.size(), 47u);
    EXPECT_TRUE(booked.id.starts_with("occurrence-"));
    ASSERT_TRUE(booked.eventId);
    EXPECT_EQ(booked.eventId->size(), 42u);
    EXPECT_TRUE(booked.eventId->starts_with("event-"));
    EXPECT_NE(newOccurrenceId(), newOccurrenceId());
    // Lowering the case must change nothing, so this fails if the random part ever holds a capital
    // letter.
    EXPECT_EQ(*booked.eventId, QString::fromStdString(*booked.eventId).toLower().toStdString());
}

} // namespace
} // namespace norvalle
