/*
 * Checks how the question left open by a drop in the agenda is answered. A drop, or a test by
 * hand, puts a pending completion, move, place, replan or event move in the session; the matching
 * confirm call closes it and tries the change. The tests then look at the question, the stored
 * records, the followed thing and the undo stack. A refused or failed change closes its question
 * as well.
 */
#include "app/model/session/AppSession.hpp"
#include "tests/app/model/operations/DropsFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class PendingAnswersTest : public DropsFixture {
protected:
    // Points into the live state, so the tests look it up again after each change instead of
    // keeping the pointer. An unknown id gives null, and the callers dereference without a check.
    const Occurrence* occurrence(const std::string& id) {
        auto found = model->state().occurrences.find(id);
        return found == model->state().occurrences.end() ? nullptr
                                                         : &found->second.value.occurrence;
    }

    // A missing thing and a thing without an appointment both give nullopt.
    std::optional<CalendarDate> appointmentOf(const std::string& trackerId) {
        const std::optional<Entry> found = model->entry(trackerId);
        return found ? found->cycle().appointmentDate : std::nullopt;
    }
};

TEST_F(PendingAnswersTest, ACompletionClosesItsQuestionBeforeTheChangeAndUndoesInOneStep) {
    model->dropThing("t-dentist", day("2025-03-12"), std::nullopt);
    ASSERT_TRUE(model->session().pendingCompletion());
    const std::int64_t before = model->stateRevision();
    // Stays -1 if the signal never comes, so the comparison below fails then too. A second signal
    // after the change would overwrite the value and also fail it.
    std::int64_t revisionWhenClosed = -1;
    QObject::connect(&model->session(), &AppSession::pendingCompletionChanged,
                     [&] { revisionWhenClosed = model->stateRevision(); });

    EXPECT_TRUE(model->confirmPendingCompletion("t-dentist", day("2025-03-12"), std::nullopt));
    EXPECT_EQ(revisionWhenClosed, before) << "closed before the change ran";
    EXPECT_FALSE(model->session().pendingCompletion());
    EXPECT_EQ(model->latestDoneSlot("t-dentist")->day, day("2025-03-12"));
    EXPECT_EQ(model->latestDoneSlot("t-dentist")->start, std::nullopt) << "no time";
    EXPECT_EQ(model->session().chosenTrackerId(), "t-dentist");

    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(model->latestDoneSlot("t-dentist"));
}

TEST_F(PendingAnswersTest, ARefusedCompletionClosesTheQuestionAndFollowsNothing) {
    // Set by hand instead of by a drop, so that it is the confirm that meets the future day and
    // refuses it.
    model->session().setPendingCompletion(
        PendingCompletion{"t-dentist", "Dentist", day("2025-03-20"), {}});
    EXPECT_FALSE(model->confirmPendingCompletion("t-dentist", day("2025-03-20"), std::nullopt))
        << "a completion in the future";
    EXPECT_FALSE(model->session().pendingCompletion());
    EXPECT_TRUE(model->errorMessage());
    EXPECT_EQ(model->session().chosenTrackerId(), std::nullopt);
    EXPECT_FALSE(model->session().followedChange());
}

// Three questions in a row on one model: each confirm has to clear its own before the next drop
// raises another. A completed slot dragged to another day shares the move question with a booked
// thing.
TEST_F(PendingAnswersTest, MovesAndPlacesApplyTheirActionAndFollowTheThing) {
    model->dropThing("t-boiler", day("2025-03-25"), at(11));
    EXPECT_TRUE(model->confirmPendingMove(*model->session().pendingMove()))
        << model->errorMessage().value_or("");
    EXPECT_FALSE(model->session().pendingMove());
    EXPECT_EQ(appointmentOf("t-boiler"), day("2025-03-25"));
    EXPECT_EQ(model->session().followedChange()->trackerId, "t-boiler");

    model->dropThing("t-dentist", day("2025-03-18"), at(10));
    EXPECT_TRUE(model->confirmPendingPlace(*model->session().pendingPlace()));
    EXPECT_FALSE(model->session().pendingPlace());
    EXPECT_EQ(appointmentOf("t-dentist"), day("2025-03-18"));
    EXPECT_EQ(model->session().chosenTrackerId(), "t-dentist");

    model->dropDoneSlot("o-done", day("2025-03-07"), std::nullopt);
    EXPECT_TRUE(model->confirmPendingMove(*model->session().pendingMove()));
    EXPECT_EQ(occurrence("o-done")->completedOn, day("2025-03-07"));
    EXPECT_EQ(model->session().panelView(), PanelView::done)
        << "a moved completion shows in the done view";
}

TEST_F(PendingAnswersTest, AReplanTakesTheCompletionBackAndBooksAsOneUndoStep) {
    // Selected first, so that the empty selection checked below is the work of the confirm.
    model->session().setSelection(Selection{Selection::Done{"o-done"}});
    // On 7 March without a time this slot raised a move question; on 18 March at 9 it raises a
    // replan.
    model->dropDoneSlot("o-done", day("2025-03-18"), at(9));
    ASSERT_TRUE(model->session().pendingReplan());

    EXPECT_TRUE(model->confirmPendingReplan(*model->session().pendingReplan()));
    EXPECT_FALSE(model->session().pendingReplan());
    EXPECT_FALSE(model->session().selection()) << "the replanned slot is no longer selected";
    EXPECT_FALSE(occurrence("o-done")->isDone());
    EXPECT_EQ(appointmentOf("t-ficus"), day("2025-03-18"));

    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(occurrence("o-done")->isDone()) << "one step undoes both";
    EXPECT_EQ(appointmentOf("t-ficus"), std::nullopt);
}

TEST_F(PendingAnswersTest, AReplanWhoseBookingWouldBeRefusedChangesNothing) {
    const std::int64_t revision = model->stateRevision();
    // The dialog lets the day be changed: a day before today cannot be booked.
    const PendingReplan replan{*model->doneSlot("o-done"), true, day("2025-03-01"), std::nullopt};
    EXPECT_FALSE(model->confirmPendingReplan(replan));
    EXPECT_TRUE(occurrence("o-done")->isDone()) << "the completion is not taken back";
    // An equal revision also rules out a completion taken back and then restored, which the check
    // above cannot tell.
    EXPECT_EQ(model->stateRevision(), revision);
    EXPECT_TRUE(model->errorMessage());
}

TEST_F(PendingAnswersTest, AFailedRepeatingEventMoveBeepsAndTellsIt) {
    const AgendaEvent event = storedEvent("2025-03-18", 600, 660, "cal-work", true);
    model->moveEvent(event, day("2025-03-18"), 720, 780);
    ASSERT_TRUE(model->session().pendingEventMove());
    // Switched on only once the question is open, so the write that fails is the one made by the
    // confirm.
    calendars->failWrites = true;
    EXPECT_FALSE(model->confirmPendingEventMove(*model->session().pendingEventMove(), true));
    EXPECT_FALSE(model->session().pendingEventMove());
    EXPECT_EQ(beeps, 1);
}

} // namespace
} // namespace norvalle
