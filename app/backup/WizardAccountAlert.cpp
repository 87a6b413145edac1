/*
 * Builds the question from what is known of the other account, opens it without blocking and
 * reports a single answer through a callback. Two signals can end the alert, a button press and
 * the dialog's finished; they share one callback holder, and whichever fires first empties it. The
 * returned box is already open.
 */
#include "app/backup/WizardAccountAlert.hpp"

#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/QuestionBox.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QMessageBox>
#include <QPushButton>
#include <memory>
#include <utility>

namespace norvalle {

QMessageBox* openWizardAccountAlert(QWidget* parent, const ViewEnvironment& environment,
                                    const SyncDriver::OtherAccount& other,
                                    std::function<void(OtherAccountAnswer)> answered) {
    // An empty former e-mail selects the joining question: it has its own title and message, names
    // just the new address, and offers two buttons instead of three.
    const bool knowsFormer = !other.former.empty();
    const Phrases& phrases = environment.phrases();
    const QString title =
        environment.text(knowsFormer ? "backup.otherAccount.title" : "backup.signin.confirmTitle");
    const std::string message =
        knowsFormer ? phrases.sentence("backup.otherAccount.message", {other.former, other.email})
                    : phrases.sentence("backup.signin.confirmMessage", {other.email});

    // The e-mails show as typed.
    auto* box = new QuestionBox(parent, environment, QMessageBox::Question, title,
                                QString::fromStdString(message));
    box->setObjectName("backup.otherAccount");
    QPushButton* cancel =
        box->addButton(plainMenuText(environment.text("backup.cancel")), QMessageBox::RejectRole);
    // Stays null when no former account is known, so the later uses of it are guarded.
    QPushButton* empty = nullptr;
    if (knowsFormer)
        empty = box->addButton(plainMenuText(environment.text("backup.otherAccount.empty")),
                               QMessageBox::DestructiveRole);
    QPushButton* keep =
        box->addButton(plainMenuText(environment.text(knowsFormer ? "backup.otherAccount.keep"
                                                                  : "backup.signin.confirmJoin")),
                       QMessageBox::AcceptRole);
    cancel->setObjectName("backup.otherAccount.cancel");
    keep->setObjectName("backup.otherAccount.keep");
    if (empty)
        empty->setObjectName("backup.otherAccount.empty");
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // One answer per alert: a press, or Cancel when it closes some other way.
    auto answer = std::make_shared<std::function<void(OtherAccountAnswer)>>(std::move(answered));
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [empty, keep, answer](QAbstractButton* pressed) {
                         // The callback is taken out of the holder before it runs, so the finished
                         // that follows a press, or one caused by the callback itself, finds
                         // nothing left to call.
                         const auto once = std::exchange(*answer, nullptr);
                         if (!once)
                             return;
                         if (pressed == keep)
                             once(OtherAccountAnswer::keepBook);
                         else if (empty && pressed == empty)
                             once(OtherAccountAnswer::emptyBook);
                         else
                             once(OtherAccountAnswer::cancel);
                     });
    // Covers a close made from code, where no button was pressed. After a press the holder is
    // already empty and this does nothing.
    QObject::connect(box, &QDialog::finished, box, [answer] {
        if (const auto once = std::exchange(*answer, nullptr))
            once(OtherAccountAnswer::cancel);
    });
    // open() returns at once and the answer comes later, which is why the handlers share ownership
    // of the callback instead of referring to a local.
    box->open();
    return box;
}

} // namespace norvalle
