#include "app/shell/UnsavedQuitAlert.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/QuestionBox.hpp"
#include "app/shell/UnsavedChangesTexts.hpp"

#include <QPushButton>

namespace norvalle {

QuestionBox* openUnsavedQuitAlert(QWidget* parent, const AppModel& model,
                                  const ViewEnvironment& environment,
                                  const QuitController::Unwritten& unwritten,
                                  std::function<void(QuitController::Answer)> answer) {
    const Phrases& phrases = environment.phrases();
    std::string message = bookFaultSentence(phrases, unwritten.fault) + "\n\n" +
                          phrases.text("notebook.unsaved.quitMessage");
    for (const std::string& line : unsavedChangeLines(phrases, unwritten.names))
        message += "\n" + line;
    auto* box = new QuestionBox(parent, environment, QMessageBox::Warning,
                                environment.text("notebook.unsaved.quitTitle"),
                                QString::fromStdString(message));
    QPushButton* retry =
        box->addButton(plainMenuText(environment.text("notebook.retry")), QMessageBox::AcceptRole);
    QPushButton* quit = box->addButton(plainMenuText(environment.text("notebook.unsaved.quit")),
                                       QMessageBox::DestructiveRole);
    box->setDefaultButton(retry);
    box->setEscapeButton(retry);
    // Once, whichever button closed the box.
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [retry, quit, answer = std::move(answer)](QAbstractButton* pressed) {
                         if (pressed == quit)
                             answer(QuitController::Answer::quitWithoutThem);
                         else if (pressed == retry)
                             answer(QuitController::Answer::tryAgain);
                     });
    // The book's own retry may write the changes while the question is open.
    QObject::connect(&model, &AppModel::unwrittenChangesChanged, box, [&model, box, retry] {
        if (box->isVisible() && !model.unwrittenChanges().fault())
            retry->click();
    });
    box->open();
    return box;
}

} // namespace norvalle
