/*
 * Follows actions through the model: from the call to the committed state, the calendar copy, the
 * toast, the undo step and the signals. start() makes the model, attaches the undo manager and a
 * recording calendar writer, and commits the thing t-ficus for the tests to act on. The model
 * takes its settings from defaults, so tests write those before a model is made. Calendar copies
 * are written after applyAction() has returned, so tests wait with settledModel() before they look
 * at the links or the queue.
 */
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/app/model/SettledModel.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class AppModelActionTest : public AppModelFixture {
protected:
    UndoManager undo;
    // Each action handed to the booking event writer, so that a booking written twice would show.
    std::vector<Action> calendarWrites;

    void SetUp() override {
        AppModelFixture::SetUp();
        addCalendars();
    }

    // Called by each test rather than by SetUp(), so that a test can first write the settings the
    // model is to start with.
    void start() {
        makeModel();
        model->attachUndoManager(&undo);
        model->setBookingEventWriter(
            [this](const Action& action, const Tracker&, const std::vector<Occurrence>&) {
                calendarWrites.push_back(action);
            });
        // A plain commit leaves no undo step, so the first step in the undo manager is the test's
        // own action. It does count as a change for the sync side.
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            state.trackers.insert_or_assign(
                "t-ficus", Stamped<Tracker>(ActionFixture::thing(
                                                "t-ficus", "Water the ficus",
                                                Schedule::interval(DateDuration::make(0, 1, 0, 0))),
                                            stamp, device));
        });
    }
};

TEST_F(AppModelActionTest, TheMainAgendaCalendarFollowsTheChoiceAndTheAccess) {
    struct Case {
        const char* name;
        CalendarAuthorization authorization;
        // Nullopt removes the setting, which leaves the choice to the system default; "norvalle"
        // is a choice too, the one that uses no calendar.
        std::optional<const char*> choice;
        std::optional<std::string> calendarId;
        bool failReads = false;
    } cases[] = {
        {"system default", CalendarAuthorization::fullAccess, std::nullopt, "cal-work"},
        {"a writable calendar", CalendarAuthorization::fullAccess, "cal-family", "cal-family"},
        {"a read-only calendar", CalendarAuthorization::fullAccess, "cal-holidays", "cal-work"},
        {"a calendar that is gone", CalendarAuthorization::fullAccess, "cal-gone", "cal-work"},
        {"the own agenda", CalendarAuthorization::fullAccess, "norvalle", std::nullopt},
        {"no access", CalendarAuthorization::denied, "cal-family", std::nullopt},
        {"a store that cannot be read", CalendarAuthorization::fullAccess, "cal-family",
         std::nullopt, true},
    };
    // The store and the settings are put in place first and a new model is made for each case, so
    // no answer is carried over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calendars->authorizationStatus = c.authorization;
        if (c.choice)
            defaults.setString("agenda.main", *c.choice);
        else
            defaults.remove("agenda.main");
        calendars->failReads = c.failReads;
        makeModel();
        // A choice that cannot be written to falls back to cal-work, but without access or a
        // readable store there is no fallback: the id is then nullopt.
        EXPECT_EQ(model->mainAgendaCalendarId(), c.calendarId);
    }
}

TEST_F(AppModelActionTest, ABookingIsCommittedCopiedToastedAndUndone) {
    defaults.setString("agenda.main", "cal-family");
    start();
    const GlobalState before = model->state();
    // A reference to a running count, so it can be read again after each step.
    int& toasts = count(&AppModel::toastChanged);

    ASSERT_TRUE(model->applyAction(Action::book(CalendarDate::parse("2025-03-18")), "t-ficus"));
    EXPECT_TRUE(model->agendaLinks().copyLinks().empty()) << "written once the book holds it";
    ASSERT_TRUE(settledModel(*model));
    // The interval of t-ficus is one month, so a booking on March 18 puts the next date on April
    // 18.
    EXPECT_EQ(
        model->toast()->message,
        "“Water the ficus” planned on Tue,\u00a0Mar\u00a018 in Family. Then on April\u00a018.");
    // The masked text replaces the calendar's name alone; the thing's title and the dates stay.
    EXPECT_EQ(model->toast()->masked, "“Water the ficus” planned on Tue,\u00a0Mar\u00a018 in "
                                      "Hidden calendar. Then on April\u00a018.");
    EXPECT_EQ(toasts, 2) << "the change cleared the old toast, then the new one came";
    EXPECT_TRUE(model->pendingCopies().empty()) << "the change's copy pass took the queue";
    ASSERT_EQ(model->agendaLinks().copyLinks().size(), 1u);
    EXPECT_EQ(model->agendaLinks().copyLinks().begin()->second.calendarId, "cal-family");
    EXPECT_EQ(calendarWrites.size(), 1u);
    EXPECT_EQ(model->undoDepth(), 0);

    // One step covers the whole booking: a single undo brings back the occurrences and empties the
    // events. The copy goes later, in a pass of its own, hence the second wait.
    ASSERT_TRUE(undo.undo());
    ASSERT_TRUE(settledModel(*model));
    EXPECT_EQ(ThingIndex(model->state()).occurrences("t-ficus"),
              ThingIndex(before).occurrences("t-ficus"));
    EXPECT_TRUE(model->state().events.empty());
    EXPECT_TRUE(model->agendaLinks().copyLinks().empty()) << "the undo's copy pass removed it";
    EXPECT_EQ(model->toast()->message, "“Water the ficus” undone.");
    EXPECT_EQ(model->session().followedChange()->trackerId, "t-ficus");
}

// A main calendar that cannot take the copy now (it reads as not writable: a folder made
// read-only, a read-only mount; or the calendars cannot be reached at all) keeps the copy
// queued, said in the window, also across a restart; it is written once the calendar
// takes writes again.
TEST_F(AppModelActionTest, ACopyWaitsForAMainCalendarThatCannotTakeItNow) {
    struct Case {
        const char* name;
        // Called with true to block the calendars and with false to free them. The store is shared
        // by the cases, so each must leave it working for the next.
        std::function<void(bool)> cannotTakeIt;
        CalendarWriteFault::Kind said;
        // Whether the calendars are found again by a new start rather than as they change.
        bool foundByANewStart;
    };
    const Case cases[] = {
        {"the calendar reads as not writable",
         [&](bool cannot) { calendars->storeCalendars[0].allowsModifications = !cannot; },
         CalendarWriteFault::Kind::refused, false},
        {"the calendars cannot be reached",
         [&](bool cannot) {
             calendars->authorizationStatus =
                 cannot ? CalendarAuthorization::notDetermined : CalendarAuthorization::fullAccess;
         },
         CalendarWriteFault::Kind::away, true},
    };
    // The family calendar alone can take copies: no other stands in for it.
    std::erase_if(calendars->storeCalendars,
                  [](const StoreCalendar& calendar) { return calendar.id == "cal-work"; });
    // The system default was cal-work, which has just been removed, so the default is cleared
    // along with it.
    calendars->defaultCalendar.reset();
    defaults.setString("agenda.main", "cal-family");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case gives it a book of its own, so the second case does not find the
        // first one's booking or queue.
        folder = temp / c.name;
        c.cannotTakeIt(true);
        calendarWrites.clear();
        start();
        ASSERT_TRUE(model->applyAction(Action::book(CalendarDate::parse("2025-03-18")), "t-ficus"));
        ASSERT_TRUE(settledModel(*model));
        // The queue maps the event's id to the calendar it is meant for; the booking made the only
        // event.
        EXPECT_EQ(model->pendingCopies(),
                  (std::map<std::string, std::string>{
                      {model->state().events.begin()->first, "cal-family"}}));
        ASSERT_TRUE(model->calendarWriteFault());
        EXPECT_EQ(model->calendarWriteFault()->kind, c.said);
        EXPECT_TRUE(model->agendaLinks().copyLinks().empty());

        // A second model over the same folder stands for a restart: what it knows of the queue it
        // can only have read from the book.
        makeModel();
        ASSERT_TRUE(settledModel(*model));
        EXPECT_EQ(model->pendingCopies().size(), 1u) << "kept in the book";
        c.cannotTakeIt(false);
        if (c.foundByANewStart)
            makeModel();
        // Announced after any new model is made, so that the model now in use is the one that
        // hears it.
        calendars->announceChange();
        clock.advance(std::chrono::seconds(3));
        ASSERT_TRUE(settledModel(*model));
        EXPECT_TRUE(model->pendingCopies().empty());
        EXPECT_FALSE(model->calendarWriteFault());
        ASSERT_EQ(model->agendaLinks().copyLinks().size(), 1u);
        EXPECT_EQ(model->agendaLinks().copyLinks().begin()->second.calendarId, "cal-family");
    }
}

TEST_F(AppModelActionTest, ARefusalShowsItsMessageAndTheNextAcceptedActionClearsIt) {
    start();
    int& errors = count(&AppModel::errorMessageChanged);
    // The day lies after the model's today, which is what the refusal is about. A refused action
    // leaves no toast and no undo step.
    EXPECT_FALSE(
        model->applyAction(Action::complete(CalendarDate::parse("2025-03-20")), "t-ficus"));
    EXPECT_EQ(model->errorMessage(), "You cannot mark something as done on a day still to come.");
    EXPECT_FALSE(model->toast());
    EXPECT_FALSE(undo.canUndo());
    EXPECT_TRUE(model->performAction(Action::complete(), "t-ficus", false));
    EXPECT_FALSE(model->errorMessage());
    // Told once when the message came and once when the accepted action cleared it.
    EXPECT_EQ(errors, 2);
    EXPECT_FALSE(model->toast()) << "performing shows no toast";
    EXPECT_TRUE(undo.canUndo());
}

// After another operation, a move to where the appointment already stands is accepted
// and told, but its toast offers no undo: there is no step of its own, and the undo
// manager's newest step is the operation before it.
TEST_F(AppModelActionTest, AnActionThatChangesNothingOffersNoUndo) {
    defaults.setString("agenda.main", "norvalle");
    start();
    // The contact is there just to be deleted before each move, which gives the undo manager an
    // older step to fall back on.
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        putContact(state, Contact{"c-anna", "Anna", std::nullopt, std::nullopt, std::nullopt},
                   stamp, device);
        Tracker dentist = ActionFixture::thing("t-dentist", "Dentist",
                                               Schedule::interval(DateDuration::make(0, 6, 0, 0)),
                                               Mode::appointment);
        state.trackers.insert_or_assign("t-dentist", Stamped<Tracker>(dentist, stamp, device));
    });
    const CalendarDate tuesday = CalendarDate::parse("2025-03-18");
    // Both cases start from this appointment: the first move leaves it where it is, and the second
    // is undone before the loop ends.
    ASSERT_TRUE(model->applyAction(Action::book(tuesday, "14:30"), "t-dentist"));

    const struct {
        const char* name;
        Action move;
        Toast::Button button;
    } cases[] = {
        {"to where it stands", Action::reschedule(tuesday, "14:30"), Toast::Button::none},
        {"to another day", Action::reschedule(CalendarDate::parse("2025-03-20"), "14:30"),
         Toast::Button::undo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model->deleteContact("c-anna");
        ASSERT_TRUE(model->applyAction(c.move, "t-dentist"));
        ASSERT_TRUE(model->toast());
        EXPECT_THAT(model->toast()->message, ::testing::HasSubstr("moved to"));
        EXPECT_EQ(model->toast()->button, c.button);
        // A move that changed something has its own step, which must be undone first. The next
        // undo then reaches the deletion in both cases: one undo for the first case, two for the
        // second.
        if (c.button == Toast::Button::undo) {
            ASSERT_TRUE(undo.undo());
        }
        ASSERT_TRUE(undo.undo());
        EXPECT_TRUE(model->contact("c-anna")) << "the deletion was the step before";
    }
}

// The model keeps its grouping of occurrences by thing through each commit of an
// action or an undo, instead of grouping the whole state again: it must read as a
// grouping made afresh.
TEST_F(AppModelActionTest, EachActionAndUndoReadsTheThingsRecordsAsAFreshIndexWould) {
    start();
    // A copy, because the commits below replace the thing in the state.
    const Tracker ficus = model->state().trackers.at("t-ficus").value;
    // The engine input reads the grouping the model keeps, and the fresh index is built from the
    // same state, so a difference means that the kept one has missed a change.
    auto expectFresh = [&](const char* after) {
        const ThingIndex fresh(model->state());
        const EngineInput input = model->engineInput(ficus);
        EXPECT_EQ(input.occurrences, fresh.occurrences("t-ficus")) << after;
        EXPECT_EQ(input.anchors, fresh.anchors("t-ficus")) << after;
    };
    // Read once before the first action, so that there is a grouping to carry through the steps
    // that follow.
    expectFresh("the first reading");
    ASSERT_TRUE(model->applyAction(Action::book(CalendarDate::parse("2025-03-18")), "t-ficus"));
    expectFresh("a booking");
    ASSERT_TRUE(model->applyAction(Action::complete(), "t-ficus"));
    expectFresh("a completion");
    ASSERT_TRUE(undo.undo());
    expectFresh("an undo");
    ASSERT_TRUE(undo.undo());
    expectFresh("a second undo");
    // The comparison alone would also pass if the undo had done nothing, so this checks that the
    // records are really gone.
    EXPECT_TRUE(ThingIndex(model->state()).occurrences("t-ficus").empty());
    // Both steps were undone, so the redo brings back the booking, not the completion.
    ASSERT_TRUE(undo.redo());
    expectFresh("a redo");
}

TEST_F(AppModelActionTest, AnActionIsToldOnceAndACommitThatChangesNothingCountsSilently) {
    // The own agenda: no calendar copy, whose uid would be a commit of its own.
    defaults.setString("agenda.main", "norvalle");
    start();
    // Counted from after start(), so the commit that put the thing there is not included.
    int& told = count(&AppModel::stateChanged);
    const std::int64_t revision = model->stateRevision();
    ASSERT_TRUE(model->applyAction(Action::book(CalendarDate::parse("2025-03-18")), "t-ficus"));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(model->stateRevision(), revision + 1);

    // The body names a line but writes nothing: the revision still goes up by one, while
    // stateChanged stays silent.
    model->commit(Commit::ScopedBody{{"settings/theme"},
                                     [](GlobalState&, const std::string&, const std::string&) {}});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(model->stateRevision(), revision + 2);
    // Unlike the two counts above, this one includes the commit made in start().
    EXPECT_EQ(syncChanges.changes, 3) << "the thing, the booking and the empty commit";
}

TEST_F(AppModelActionTest, TheEngineReadsTheModelsToday) {
    defaults.setString("today", "2024-02-29");
    start();
    const EngineInput input = model->engineInput(model->state().trackers.at("t-ficus").value);
    EXPECT_EQ(input.today, CalendarDate::parse("2024-02-29"));
    ASSERT_TRUE(input.now);
    EXPECT_EQ(input.now->date, CalendarDate::parse("2024-02-29"));
    // The setting gives a day without a time, so the override replaces the date alone; 10:26 is
    // minute 626 of the day.
    EXPECT_EQ(input.now->minutes, 10 * 60 + 26);
}

} // namespace
} // namespace norvalle
