#include "app/shell/UnsavedQuitAlert.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/QuestionBox.hpp"
#include "app/shell/ChangesQuestion.hpp"
#include "app/shell/UnsavedChangesTexts.hpp"

#include <QPushButton>

namespace norvalle {

QuestionBox* openUnsavedQuitAlert(QWidget* parent, const AppModel& model,
                                  const ViewEnvironment& environment,
                                  const QuitController::Unwritten& unwritten,
                                  std::function<void(QuitController::Answer)> answer) {
    const Phrases& phrases = environment.phrases();
    QuestionBox* box =
        openChangesQuestion(parent, environment,
                            {.icon = QMessageBox::Warning,
                             .titleKey = "notebook.unsaved.quitTitle",
                             .opening = bookFaultSentence(phrases, unwritten.fault) + "\n\n" +
                                        phrases.text("notebook.unsaved.quitMessage"),
                             .changes = unsavedChangeLines(phrases, unwritten.names),
                             .byDefault = {"notebook.retry", QMessageBox::AcceptRole,
                                           answering(answer, QuitController::Answer::tryAgain)},
                             .other = {"notebook.unsaved.quit", QMessageBox::DestructiveRole,
                                       answering(answer, QuitController::Answer::quitWithoutThem)},
                             .escape = ChangesQuestion::Escape::byDefault});
    // The book's own retry may write the changes while the question is open.
    QPushButton* retry = box->defaultButton();
    QObject::connect(&model, &AppModel::unwrittenChangesChanged, box, [&model, box, retry] {
        if (box->isVisible() && !model.unwrittenChanges().fault())
            retry->click();
    });
    return box;
}

} // namespace norvalle
