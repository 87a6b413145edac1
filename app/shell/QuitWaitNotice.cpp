/*
 * Builds the text of what a quit waits for and shows it in one question box that lives across
 * calls. Each call with waits rebuilds the whole message, then opens a box or updates the visible
 * one and ties its buttons to the newest answer callback. A call without waits closes the box, and
 * the callback tied to it is never run.
 */
#include "app/shell/QuitWaitNotice.hpp"

#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/QuestionBox.hpp"
#include "app/shell/UnsavedChangesTexts.hpp"

#include <QPushButton>

namespace norvalle {
namespace {

// What quitting without the book's disk does with the changes it has not confirmed: kept
// in the file named, else lost, named as the unsaved changes' question names them.
std::string keptOffMessage(const Phrases& phrases, const QuitController::KeptOff& kept) {
    if (kept.file)
        return phrases.sentence("quit.wait.bookKept", {kept.file->string()});
    // With no names to list, the general sentence on the book's loss stands in for a heading with
    // nothing under it.
    if (kept.lost.empty())
        return phrases.text("quit.wait.bookLoss");
    std::string message = phrases.text("quit.wait.bookLost");
    for (const std::string& line : unsavedChangeLines(phrases, kept.lost))
        message += "\n" + line;
    return message;
}

std::string waitMessage(const Phrases& phrases, const QuitController::DiskWaits& waits) {
    // The calendars are waited for alone, before the book and the settings are written.
    if (waits.calendars)
        return phrases.sentence("quit.wait.calendars", {waits.calendars->string()}) + "\n\n" +
               phrases.text("quit.wait.calendarsLoss");
    std::string waited;
    if (waits.book)
        waited = phrases.sentence("quit.wait.book", {waits.book->string()});
    if (waits.settings) {
        const char* const separator = waited.empty() ? "" : "\n";
        waited += separator + phrases.sentence("quit.wait.settings", {waits.settings->string()});
    }
    // What became of the book's changes is known here, so it replaces the general loss text. With
    // both disks waited for and a file kept, the text is the book's line, the settings' line, a
    // blank line, the sentence naming the file, then the settings' loss.
    if (waits.book && waits.bookChanges)
        return waited + "\n\n" + keptOffMessage(phrases, *waits.bookChanges) +
               (waits.settings ? "\n" + phrases.text("quit.wait.settingsLoss") : "");
    // Reached with the book, the settings or both still waited for: the book alone gives bookLoss,
    // the settings alone settingsLoss, both bothLoss.
    const char* const lost = !waits.settings ? "quit.wait.bookLoss"
                             : !waits.book   ? "quit.wait.settingsLoss"
                                             : "quit.wait.bothLoss";
    return waited + "\n\n" + phrases.text(lost);
}

} // namespace

void QuitWaitNotice::tell(const QuitController::DiskWaits& waits,
                          std::function<void(QuitController::WaitAnswer)> answer) {
    // One the user closed goes with its answer.
    if (box_ && !box_->isVisible())
        box_ = nullptr;
    if (waits.empty()) {
        if (box_) {
            // Closed by the quit, not by the user: no answer.
            QObject::disconnect(box_, &QMessageBox::buttonClicked, nullptr, nullptr);
            box_->close();
        }
        return;
    }
    const QString message = QString::fromStdString(waitMessage(environment_.phrases(), waits));
    if (box_) {
        box_->setMessage(message);
        // The callback of the earlier call is dropped before the new one is connected below;
        // otherwise one press would answer twice.
        QObject::disconnect(box_, &QMessageBox::buttonClicked, nullptr, nullptr);
    } else {
        box_ = new QuestionBox(parent_, environment_, QMessageBox::Warning,
                               environment_.text("quit.wait.title"), message);
        leave_ = box_->addButton(plainMenuText(environment_.text("quit.wait.quitAnyway")),
                                 QMessageBox::DestructiveRole);
        QPushButton* stay = box_->addButton(plainMenuText(environment_.text("quit.wait.stay")),
                                            QMessageBox::RejectRole);
        box_->setDefaultButton(stay);
        box_->setEscapeButton(stay);
    }
    QuestionBox* box = box_;
    // The box is also the connection's context, so the callback goes when the box is destroyed.
    // Any button but the leave button counts as staying.
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [leave = leave_.data(), answer = std::move(answer)](QAbstractButton* pressed) {
                         answer(pressed == leave ? QuitController::WaitAnswer::quitAnyway
                                                 : QuitController::WaitAnswer::stay);
                     });
    if (!box->isVisible())
        box->open();
}

} // namespace norvalle
