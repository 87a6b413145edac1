#include "app/shell/UnsavedQuitAlert.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/QuestionBox.hpp"
#include "app/shell/ChangesQuestion.hpp"
#include "app/shell/UnsavedChangesTexts.hpp"

#include <QPushButton>
#include <algorithm>

namespace norvalle {
namespace {

// The book is another's now: what can change the outcome is staying, opening the book as
// it is, or quitting; a retry would meet the same book.
QuestionBox* openLostBookQuitAlert(QWidget* parent, AppModel& model,
                                   const ViewEnvironment& environment,
                                   const QuitController::Unwritten& unwritten,
                                   std::function<void(QuitController::Answer)> answer) {
    const Phrases& phrases = environment.phrases();
    // Kept aside, in a file the next start brings back into the book, only where every
    // change the book lacks is in that file.
    const UnwrittenChanges& book = model.unwrittenChanges();
    const bool kept = book.keptFile() && std::ranges::all_of(book.keys(), [&](const auto& key) {
                          return book.keptKeys().contains(key);
                      });
    const std::string outcome = kept ? phrases.sentence("notebook.unsaved.lostKeptMessage",
                                                        {book.keptFile()->filename().string()})
                                     : phrases.text("notebook.unsaved.lostQuitMessage");
    ChangesQuestion question{
        .icon = QMessageBox::Warning,
        .titleKey = "notebook.unsaved.quitTitle",
        .opening = bookFaultSentence(phrases, unwritten.fault) + "\n\n" + outcome,
        .changes = unsavedChangeLines(phrases, unwritten.names),
        .byDefault = {"notebook.unsaved.stay", QMessageBox::RejectRole,
                      answering(answer, QuitController::Answer::stay)},
        .other = {"notebook.unsaved.openAsNow", QMessageBox::ActionRole,
                  [&model, answer] {
                      // The quit is called off first: the window then shows the book.
                      answer(QuitController::Answer::stay);
                      model.openBookNow();
                  }},
        .escape = ChangesQuestion::Escape::byDefault,
        .third =
            ChangesQuestionButton{kept ? "notebook.unsaved.quitKept" : "notebook.unsaved.quit",
                                  kept ? QMessageBox::AcceptRole : QMessageBox::DestructiveRole,
                                  answering(answer, QuitController::Answer::quit)}};
    return openChangesQuestion(parent, environment, std::move(question));
}

} // namespace

QuestionBox* openUnsavedQuitAlert(QWidget* parent, AppModel& model,
                                  const ViewEnvironment& environment,
                                  const QuitController::Unwritten& unwritten,
                                  std::function<void(QuitController::Answer)> answer,
                                  const std::optional<std::string>& triedAt) {
    if (unwritten.fault.isBookLost())
        return openLostBookQuitAlert(parent, model, environment, unwritten, std::move(answer));
    const Phrases& phrases = environment.phrases();
    std::string fault = bookFaultSentence(phrases, unwritten.fault);
    // Back after a try: the same cause met again, and when.
    if (triedAt)
        fault += " " + phrases.sentence("notebook.unsaved.retried", {*triedAt});
    fault += "\n\n";
    // Kept in a rescue file, quitting loses nothing and is the default; otherwise trying
    // again is, so that Return never loses a change.
    QuestionBox* box =
        unwritten.keptIn ? openChangesQuestion(
                               parent, environment,
                               {.icon = QMessageBox::Warning,
                                .titleKey = "notebook.unsaved.quitTitle",
                                .opening = fault + phrases.sentence("notebook.unsaved.keptMessage",
                                                                    {unwritten.keptIn->string()}),
                                .changes = unsavedChangeLines(phrases, unwritten.names),
                                .byDefault = {"notebook.unsaved.quitKept", QMessageBox::AcceptRole,
                                              answering(answer, QuitController::Answer::quit)},
                                .other = {"notebook.retry", QMessageBox::RejectRole,
                                          answering(answer, QuitController::Answer::tryAgain)},
                                .escape = ChangesQuestion::Escape::other})
                         : openChangesQuestion(
                               parent, environment,
                               {.icon = QMessageBox::Warning,
                                .titleKey = "notebook.unsaved.quitTitle",
                                .opening = fault + phrases.text("notebook.unsaved.quitMessage"),
                                .changes = unsavedChangeLines(phrases, unwritten.names),
                                .byDefault = {"notebook.retry", QMessageBox::AcceptRole,
                                              answering(answer, QuitController::Answer::tryAgain)},
                                .other = {"notebook.unsaved.quit", QMessageBox::DestructiveRole,
                                          answering(answer, QuitController::Answer::quit)},
                                .escape = ChangesQuestion::Escape::byDefault});
    // The book's own retry may write the changes while the question is open.
    QPushButton* retry = unwritten.keptIn ? nullptr : box->defaultButton();
    if (!retry)
        return box;
    QObject::connect(&model, &AppModel::unwrittenChangesChanged, box, [&model, box, retry] {
        if (box->isVisible() && !model.unwrittenChanges().fault())
            retry->click();
    });
    return box;
}

} // namespace norvalle
