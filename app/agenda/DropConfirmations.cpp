// The dialogs that confirm drops and event moves.
#include "app/agenda/DropConfirmations.hpp"

#include "app/agenda/DropConfirmationTexts.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"

#include <QTimer>

namespace norvalle {
namespace {

// Asks the user to confirm what a drop left pending in the session, and passes the answer to the
// model. DropConfirmations connects the session's change signals to follow, which closes a dialog
// whose record is gone or opens one on a later turn of the event loop. The open functions copy the
// record, so the dialog acts on what it showed, and their closing callback empties the record in
// the session. The callbacks hold the model and session by reference, so both must outlive the
// dialogs.
QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Shared by the questions with a single confirm button, which also share one cancel label. The
// callbacks run on a later answer, after the caller has returned, so they must own the record they
// use.
ConfirmationDialog* openWith(QWidget& parent, const ViewEnvironment& environment,
                             const ConfirmationWords& words, std::function<void()> confirm,
                             std::function<void()> closed) {
    auto* dialog = new ConfirmationDialog(&parent, environment, qt(words.title), qt(words.message),
                                          {{qt(words.confirm), std::move(confirm)}},
                                          environment.text("move.cancel"), std::move(closed));
    dialog->open();
    return dialog;
}

} // namespace

// Asks about the session's record. It is copied into the by-value parameter of the longer
// overload, so a later change in the session does not alter what gets confirmed. The closing
// callback is what empties the record.
ConfirmationDialog* openMoveConfirmation(QWidget& parent, AppModel& model,
                                         const ViewEnvironment& environment,
                                         std::function<void()> confirmed) {
    AppSession& session = model.session();
    if (!session.pendingMove())
        return nullptr;
    return openMoveConfirmation(parent, model, environment, *session.pendingMove(),
                                std::move(confirmed),
                                [&session] { session.setPendingMove(std::nullopt); });
}

ConfirmationDialog* openMoveConfirmation(QWidget& parent, AppModel& model,
                                         const ViewEnvironment& environment, PendingMove move,
                                         std::function<void()> confirmed,
                                         std::function<void()> closed) {
    // The words are made before `move` is moved into the callback below; after that the parameter
    // no longer holds its record.
    const ConfirmationWords words = moveConfirmationWords(model, *environment.texts, move);
    return openWith(
        parent, environment, words,
        [&model, move = std::move(move), confirmed = std::move(confirmed)] {
            // The model is asked first, and a refusal skips `confirmed`. The second test is needed
            // because `confirmed` is empty by default and calling an empty std::function throws.
            if (model.confirmPendingMove(move) && confirmed)
                confirmed();
        },
        std::move(closed));
}

// Works as the move question does: null without a record, else the longer overload with a copy and
// a callback that empties the session's record.
ConfirmationDialog* openCompletionConfirmation(QWidget& parent, AppModel& model,
                                               const ViewEnvironment& environment,
                                               std::function<void()> confirmed) {
    AppSession& session = model.session();
    if (!session.pendingCompletion())
        return nullptr;
    return openCompletionConfirmation(parent, model, environment, *session.pendingCompletion(),
                                      std::move(confirmed),
                                      [&session] { session.setPendingCompletion(std::nullopt); });
}

ConfirmationDialog* openCompletionConfirmation(QWidget& parent, AppModel& model,
                                               const ViewEnvironment& environment,
                                               PendingCompletion completion,
                                               std::function<void()> confirmed,
                                               std::function<void()> closed) {
    // Made before `completion` is moved into the confirm callback.
    const ConfirmationWords words =
        completionConfirmationWords(model, *environment.texts, completion);
    return openWith(
        parent, environment, words,
        [&model, completion = std::move(completion), confirmed = std::move(confirmed)] {
            // The model takes the tracker, day and time here instead of the whole record; the
            // title served the dialog's words alone.
            if (model.confirmPendingCompletion(completion.trackerId, completion.day,
                                               completion.time) &&
                confirmed)
                confirmed();
        },
        std::move(closed));
}

// The session's variant for a thing to place; the callback that empties the record is what sets it
// apart from the overload taking a copy.
ConfirmationDialog* openPlaceConfirmation(QWidget& parent, AppModel& model,
                                          const ViewEnvironment& environment,
                                          std::function<void()> confirmed) {
    AppSession& session = model.session();
    if (!session.pendingPlace())
        return nullptr;
    return openPlaceConfirmation(parent, model, environment, *session.pendingPlace(),
                                 std::move(confirmed),
                                 [&session] { session.setPendingPlace(std::nullopt); });
}

ConfirmationDialog* openPlaceConfirmation(QWidget& parent, AppModel& model,
                                          const ViewEnvironment& environment, PendingPlace place,
                                          std::function<void()> confirmed,
                                          std::function<void()> closed) {
    // These words need no model, since the record already carries its coming back text. They too
    // are made before `place` is moved away.
    const ConfirmationWords words = placeConfirmationWords(*environment.texts, place);
    return openWith(
        parent, environment, words,
        [&model, place = std::move(place), confirmed = std::move(confirmed)] {
            if (model.confirmPendingPlace(place) && confirmed)
                confirmed();
        },
        std::move(closed));
}

ConfirmationDialog* openReplanConfirmation(QWidget& parent, AppModel& model,
                                           const ViewEnvironment& environment) {
    AppSession& session = model.session();
    if (!session.pendingReplan())
        return nullptr;
    // One copy serves both the words and the confirm callback, which captures it by value because
    // it runs after this function has returned.
    const PendingReplan replan = *session.pendingReplan();
    return openWith(
        parent, environment, replanConfirmationWords(model, *environment.texts, replan),
        [&model, replan] { model.confirmPendingReplan(replan); },
        [&session] { session.setPendingReplan(std::nullopt); });
}

ConfirmationDialog* openEventMoveConfirmation(QWidget& parent, AppModel& model,
                                              const ViewEnvironment& environment) {
    AppSession& session = model.session();
    if (!session.pendingEventMove())
        return nullptr;
    // Copied so that both buttons act on the move as it was when the question was asked.
    const PendingEventMove move = *session.pendingEventMove();
    // Built without openWith, as this question has two confirming buttons, no message and its own
    // cancel label. The flag given to the model is false for this occurrence alone and true for
    // the following ones too.
    auto* dialog =
        new ConfirmationDialog(&parent, environment, environment.text("event.repeats"), {},
                               {{environment.text("event.spanThis"),
                                 [&model, move] { model.confirmPendingEventMove(move, false); }},
                                {environment.text("event.spanFuture"),
                                 [&model, move] { model.confirmPendingEventMove(move, true); }}},
                               environment.text("event.cancel"),
                               [&session] { session.setPendingEventMove(std::nullopt); });
    dialog->open();
    return dialog;
}

// Registers five kinds of record, each with its change signal, a test that the record exists and a
// function that opens its dialog. The view is the QObject parent, so this object is deleted along
// with it.
DropConfirmations::DropConfirmations(QWidget& view, AppModel& model, ViewEnvironment environment)
    : QObject(&view), view_(view), model_(model), environment_(std::move(environment)) {
    AppSession& session = model_.session();
    const auto watch = [&](auto changed, std::function<bool()> holds, Open open) {
        // Held by pointer so that the address captured by the connection stays valid when the
        // vector grows and moves its elements.
        watched_.push_back(std::make_unique<Watched>(Watched{std::move(holds), open, {}}));
        Watched* watched = watched_.back().get();
        connect(&session, changed, this, [this, watched] { follow(*watched); });
    };
    // A lambda is needed here: the function is overloaded and takes a fourth, defaulted parameter,
    // which a function pointer of type Open cannot leave out. Without captures the lambda converts
    // to Open.
    watch(
        &AppSession::pendingMoveChanged, [&session] { return session.pendingMove().has_value(); },
        [](QWidget& parent, AppModel& m, const ViewEnvironment& e) {
            return openMoveConfirmation(parent, m, e);
        });
    watch(
        &AppSession::pendingCompletionChanged,
        [&session] { return session.pendingCompletion().has_value(); },
        [](QWidget& parent, AppModel& m, const ViewEnvironment& e) {
            return openCompletionConfirmation(parent, m, e);
        });
    watch(
        &AppSession::pendingPlaceChanged, [&session] { return session.pendingPlace().has_value(); },
        [](QWidget& parent, AppModel& m, const ViewEnvironment& e) {
            return openPlaceConfirmation(parent, m, e);
        });
    // This function and the event one have exactly the parameters of Open, so their addresses are
    // passed directly.
    watch(
        &AppSession::pendingReplanChanged,
        [&session] { return session.pendingReplan().has_value(); }, &openReplanConfirmation);
    watch(
        &AppSession::pendingEventMoveChanged,
        [&session] { return session.pendingEventMove().has_value(); }, &openEventMoveConfirmation);
}

// Runs on a change signal of the session and handles both directions, a record set and a record
// emptied.
void DropConfirmations::follow(Watched& watched) {
    if (!watched.holds()) {
        // The QPointer turns null once the dialog is deleted, so an old dialog is not touched
        // here.
        if (watched.dialog && watched.dialog->isVisible())
            watched.dialog->reject();
        return;
    }
    // Opened on the next turn: the drop or gesture that recorded it has returned by then.
    QTimer::singleShot(0, this, [this, &watched] {
        // Tested again because the record may have been emptied since the timer was set. Two
        // changes in one turn set two timers; the first opens the dialog and the second finds it
        // visible and returns.
        if (!watched.holds() || (watched.dialog && watched.dialog->isVisible()))
            return;
        watched.dialog = watched.open(view_, model_, environment_);
    });
}

} // namespace norvalle
