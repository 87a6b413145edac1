/*
 * Tests the dialogs that ask before a dropped thing is moved, planned, marked done or replanned.
 * Most of them start from a pending record in the model's session: setting it leads to a dialog,
 * and answering the dialog empties it again, while the undo stack shows whether the answer changed
 * anything. The words are checked first without any dialog, then DropConfirmations, which opens
 * dialogs from session records, then the functions that open one directly. With DropConfirmations
 * the event loop must turn between setting a record and looking for its dialog, which openDialog()
 * sees to.
 */
#include "app/agenda/DropConfirmations.hpp"

#include "app/agenda/DropConfirmationTexts.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/ActionTexts.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A task "t-ficus" and an appointment "t-dentist" listed; today is Friday 14 March 2025.
class DropConfirmationsTest : public AgendaFixture {
protected:
    ViewEnvironment env;
    // Parent of the dialogs, which openDialog() finds among its children. It is declared after env
    // and so destroyed before it, taking along any dialog still open while env exists.
    std::unique_ptr<QWidget> window;

    // The base SetUp runs first, because the environment, the store and the model used below
    // belong to the fixture.
    void SetUp() override {
        AgendaFixture::SetUp();
        env = environment();
        store(task("t-ficus"));
        store(appointment("t-dentist"));
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        window->show();
    }

    // Lets queued work run, then returns the visible dialog under the window, or null when there
    // is none; tests rely on both results. Hidden dialogs are passed over, since a closed one can
    // remain a child until it is deleted. The cast is unchecked, so every dialog opened under this
    // window has to be a ConfirmationDialog.
    ConfirmationDialog* openDialog() {
        settle();
        for (QDialog* dialog : window->findChildren<QDialog*>())
            if (dialog->isVisible())
                return static_cast<ConfirmationDialog*>(dialog);
        return nullptr;
    }

    // Each move goes from 18 March at 540 minutes, which is 9:00, to 19 March without a time. Only
    // the thing and the action differ between cases, so one expected message start serves them
    // all.
    PendingMove moveOf(const char* trackerId, const char* title, Action action) {
        return {trackerId,         title,        day("2025-03-18"), WallTime{540},
                day("2025-03-19"), std::nullopt, std::move(action)};
    }

    // A task to be planned on 18 March at 600 minutes, which is 10:00, with no sentence to follow
    // the day.
    PendingPlace ficusPlace() const {
        return {"t-ficus", "Water the ficus", true, day("2025-03-18"), WallTime{600}, std::nullopt};
    }
};

TEST_F(DropConfirmationsTest, TheMoveTitleFollowsWhatMovesAndTheMessageLeavesEmptyPartsOut) {
    const LocaleTexts& texts = *env.texts;
    // The action decides first: editing a completion asks about the day it was done, although the
    // thing is an appointment. Otherwise the kind of the listed thing picks the title, and an id
    // the model does not list gets the wording without a kind.
    const struct {
        const char* label;
        PendingMove move;
        std::string title;
    } moves[] = {
        {"a completion moved, even of an appointment",
         moveOf("t-dentist", "Dentist", Action::editCompletion("o-1", day("2025-03-19"))),
         "Change the day “Dentist” was done?"},
        {"an appointment", moveOf("t-dentist", "Dentist", Action::reschedule(day("2025-03-19"))),
         "Move the appointment “Dentist”?"},
        {"a thing no longer listed",
         moveOf("t-gone", "Gone", Action::reschedule(day("2025-03-19"))), "Move “Gone”?"},
    };
    for (const auto& move : moves) {
        const ConfirmationWords words = moveConfirmationWords(*model, texts, move.move);
        EXPECT_EQ(words.title, move.title) << move.label;
        EXPECT_EQ(words.confirm, "Move") << move.label;
        // Only the start is compared, so a further sentence after the full stop does not fail the
        // case.
        EXPECT_TRUE(words.message.starts_with(
            "From " + dropWhenText(texts, day("2025-03-18"), WallTime{540}) + " to " +
            dropWhenText(texts, day("2025-03-19"), std::nullopt) + "."))
            << move.label << ": the day alone without a time";
    }

    const ConfirmationWords place = placeConfirmationWords(texts, ficusPlace());
    EXPECT_EQ(place, (ConfirmationWords{
                         "Plan “Water the ficus”?",
                         "Planned " + dropWhenText(texts, day("2025-03-18"), WallTime{600}) + ".",
                         "Plan it"}))
        << "no coming-back sentence, no trailing space";
    // The same place as an appointment with a sentence to follow: the leading word changes and the
    // sentence is joined after a single space.
    PendingPlace then = ficusPlace();
    then.isTask = false;
    then.then = "Back in May.";
    EXPECT_EQ(placeConfirmationWords(texts, then).message,
              "Appointment " + dropWhenText(texts, day("2025-03-18"), WallTime{600}) +
                  ". Back in May.");

    // Done on 10 March and now planned for 18 March, neither with a time, so both days are written
    // alone.
    const PendingReplan replan{
        DoneSlot{"t-ficus", "o-1", "Water the ficus", "home", false, day("2025-03-10"), {}}, true,
        day("2025-03-18"), std::nullopt};
    const ConfirmationWords words = replanConfirmationWords(*model, texts, replan);
    EXPECT_EQ(words.title, "“Water the ficus” not done after all?");
    EXPECT_TRUE(words.message.starts_with(
        "Marked as done " + dropWhenText(texts, day("2025-03-10"), std::nullopt) + ". Planned " +
        dropWhenText(texts, day("2025-03-18"), std::nullopt) + "."))
        << words.message;
}

TEST_F(DropConfirmationsTest,
       ARecordOpensItsDialogOnTheNextTurnInPlainTextAndEveryAnswerEmptiesIt) {
    // The test opens no dialog itself. This object has to exist before the records are set, as it
    // is what turns them into dialogs.
    DropConfirmations confirmations(*window, *model, env);
    PendingPlace place = ficusPlace();
    // A QLabel left to detect its format would render this title in bold. The plain text format
    // shows the tags as they were typed.
    place.title = "<b>Ficus</b>";
    model->session().setPendingPlace(place);
    // The children are searched directly, because openDialog() would first let the queued opening
    // run and hide the difference.
    EXPECT_TRUE(window->findChildren<QDialog*>().isEmpty()) << "not while the drop runs";
    ConfirmationDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    const QLabel* title = dialog->titleLabel();
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(title->text(), "Plan “<b>Ficus</b>”?");
    // The Return key further down confirms through this default button.
    EXPECT_TRUE(dialog->answerButton(0)->isDefault());

    // Escape, cancel and confirm are tried in turn on one DropConfirmations, so each round also
    // shows that the one before left nothing in the way of the next dialog. Undo stays empty
    // through the first two, which ties the later undo step to the confirmation.
    QTest::keyClick(dialog, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(model->session().pendingPlace()) << "Escape";
    EXPECT_FALSE(undo.canUndo()) << "nothing changed";

    model->session().setPendingPlace(ficusPlace());
    dialog = openDialog();
    ASSERT_TRUE(dialog);
    dialog->cancelButton()->click();
    settle();
    EXPECT_FALSE(model->session().pendingPlace()) << "cancel";
    EXPECT_FALSE(undo.canUndo());

    model->session().setPendingPlace(ficusPlace());
    dialog = openDialog();
    ASSERT_TRUE(dialog);
    QTest::keyClick(dialog, Qt::Key_Return);
    settle();
    EXPECT_FALSE(model->session().pendingPlace()) << "confirm";
    EXPECT_TRUE(undo.canUndo()) << "the task was planned";
    // An answered record must not bring its dialog back on a later turn.
    EXPECT_FALSE(openDialog());
}

TEST_F(DropConfirmationsTest,
       ARecordEmptiedElsewhereClosesItsDialogAndOneGoneBeforeItsTurnOpensNone) {
    DropConfirmations confirmations(*window, *model, env);
    // Both changes happen within one turn of the event loop, so the record is already empty when
    // the opening gets its turn.
    model->session().setPendingPlace(ficusPlace());
    model->session().setPendingPlace(std::nullopt);
    EXPECT_FALSE(openDialog()) << "gone before the next turn";

    model->session().setPendingCompletion(
        PendingCompletion{"t-ficus", "Water the ficus", day("2025-03-13"), std::nullopt});
    ASSERT_TRUE(openDialog());
    // Here the dialog is already open when its record goes; openDialog() settles before it looks,
    // which leaves the closing time to run.
    model->session().setPendingCompletion(std::nullopt);
    EXPECT_FALSE(openDialog());
}

TEST_F(DropConfirmationsTest, AnOpenFunctionAsksAtOnceAndRunsConfirmedAfterTheModel) {
    // Called directly, the function answers with null when the session holds nothing to ask about.
    EXPECT_FALSE(openCompletionConfirmation(*window, *model, env)) << "no record";
    model->session().setPendingCompletion(
        PendingCompletion{"t-ficus", "Water the ficus", day("2025-03-13"), std::nullopt});
    bool confirmed = false;
    // The undo check sits inside the callback to prove the order: the completion is already
    // applied when the callback runs. The dialog is then visible without any settle().
    ConfirmationDialog* dialog = openCompletionConfirmation(*window, *model, env, [&] {
        confirmed = true;
        EXPECT_TRUE(undo.canUndo()) << "after the model";
    });
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal() || dialog->windowModality() != Qt::NonModal);
    dialog->answerButton(0)->click();
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(model->session().pendingCompletion());
}

TEST_F(DropConfirmationsTest, ConfirmedRunsOnlyWhenTheModelAppliedTheAnswer) {
    bool confirmed = false;
    // No thing "t-gone" is stored. The dialog still opens, and the refusal comes only with the
    // answer; the callback is skipped, yet the record is emptied as after a success.
    model->session().setPendingCompletion(
        PendingCompletion{"t-gone", "Gone", day("2025-03-13"), std::nullopt});
    ConfirmationDialog* dialog =
        openCompletionConfirmation(*window, *model, env, [&] { confirmed = true; });
    ASSERT_TRUE(dialog);
    dialog->answerButton(0)->click();
    EXPECT_FALSE(confirmed) << "no such thing: refused";
    EXPECT_FALSE(model->session().pendingCompletion());
}

TEST_F(DropConfirmationsTest, AnAnswerHeldOutsideTheSessionIsAskedAsItStandsAndLeavesTheSession) {
    // Counters rather than flags, so that a callback run twice would show. An applied answer
    // raises both, a refused one only the count of closings: 1 and 1 after the place, 1 and 2
    // after the move.
    int confirmed = 0;
    int closed = 0;
    ConfirmationDialog* dialog = openPlaceConfirmation(
        *window, *model, env, ficusPlace(), [&] { ++confirmed; }, [&] { ++closed; });
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->titleText(), "Plan “Water the ficus”?");
    dialog->answerButton(0)->click();
    settle();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(undo.canUndo()) << "the task was planned";

    dialog = openMoveConfirmation(
        *window, *model, env, moveOf("t-gone", "Gone", Action::reschedule(day("2025-03-19"))),
        [&] { ++confirmed; }, [&] { ++closed; });
    ASSERT_TRUE(dialog);
    dialog->answerButton(0)->click();
    settle();
    EXPECT_EQ(confirmed, 1) << "refused";
    EXPECT_EQ(closed, 2);
}

TEST_F(DropConfirmationsTest, AMovedRepeatingEventAsksForItsSpanAndCancelEmptiesTheRecord) {
    DropConfirmations confirmations(*window, *model, env);
    // An empty event and empty instants are enough, as only the words and the cancelling are
    // tested and no answer reaches the model.
    model->session().setPendingEventMove(PendingEventMove{AgendaEvent{}, Instant{}, Instant{}});
    ConfirmationDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->titleText(), "This event repeats");
    EXPECT_EQ(dialog->answerButton(0)->text(), "This one only");
    EXPECT_EQ(dialog->answerButton(1)->text(), "This and following");
    EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
    // The record is read straight after the click, with no settle() between.
    dialog->cancelButton()->click();
    EXPECT_FALSE(model->session().pendingEventMove());
}

} // namespace
} // namespace norvalle
