/*
 * Builds and opens the confirmation boxes of the backup tab and hands each back at once, while the
 * answer comes later through the callback of the button pressed. The question about turning the
 * backup off has two ways to go on, so it is put together here button by button. The other three
 * have one, and pass through a shared helper that looks up their texts, opens the destructive
 * alert and names the box.
 */
#include "app/backup/BackupAlerts.hpp"

#include "app/presentation/gui/DestructiveAlert.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/QuestionBox.hpp"

#include <QPushButton>

namespace norvalle {

QMessageBox* openDisableAlert(QWidget* parent, const ViewEnvironment& environment,
                              std::function<void()> keep, std::function<void()> erase) {
    auto* box = new QuestionBox(parent, environment, QMessageBox::Warning,
                                environment.text("backup.disable.title"),
                                environment.text("backup.disable.message"));
    box->setObjectName("disableAlert");
    // The roles tell the platform's style how to order the buttons, so the order of these calls
    // does not fix their places.
    QPushButton* cancel =
        box->addButton(plainMenuText(environment.text("backup.cancel")), QMessageBox::RejectRole);
    QPushButton* keepButton = box->addButton(
        plainMenuText(environment.text("backup.disable.confirm")), QMessageBox::AcceptRole);
    QPushButton* eraseButton = box->addButton(
        plainMenuText(environment.text("backup.disable.erase")), QMessageBox::DestructiveRole);
    keepButton->setObjectName("keep");
    eraseButton->setObjectName("erase");
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // The box is the context of both connections, so the callbacks end with it. Cancel gets no
    // handler, since leaving everything as it was needs no work.
    QObject::connect(keepButton, &QPushButton::clicked, box, std::move(keep));
    QObject::connect(eraseButton, &QPushButton::clicked, box, std::move(erase));
    box->open();
    // The box deletes itself after closing, so a caller that keeps this pointer must not use it
    // past that point.
    return box;
}

namespace {

// The title comes as finished text, because one caller fills a name into it, while message and
// confirm are keys looked up here.
QMessageBox* openConfirmation(QWidget* parent, const ViewEnvironment& environment, const char* name,
                              QString title, const char* message, const char* confirm,
                              std::function<void()> onConfirm) {
    QMessageBox* box =
        openDestructiveAlert(parent, environment,
                             {std::move(title), environment.text(message),
                              environment.text("backup.cancel"), environment.text(confirm)},
                             std::move(onConfirm));
    box->setObjectName(name);
    return box;
}

} // namespace

QMessageBox* openSafeEraseAlert(QWidget* parent, const ViewEnvironment& environment,
                                std::function<void()> erase) {
    return openConfirmation(parent, environment, "safeEraseAlert",
                            environment.text("backup.eraseSafe.title"), "backup.eraseSafe.message",
                            "backup.eraseSafe.confirm", std::move(erase));
}

// Takes the message about unsent changes; openSafeEraseAlert differs from it only in its keys and
// object name.
QMessageBox* openEraseAlert(QWidget* parent, const ViewEnvironment& environment,
                            std::function<void()> erase) {
    return openConfirmation(parent, environment, "eraseAlert",
                            environment.text("backup.erase.title"), "backup.erase.unsent",
                            "backup.erase.confirm", std::move(erase));
}

QMessageBox* openDeviceRemovalAlert(QWidget* parent, const ViewEnvironment& environment,
                                    const AccountDevice& device, std::function<void()> remove) {
    // The name goes in through sentence(), so each language can place it where its own grammar
    // wants it.
    const QString title = QString::fromStdString(
        environment.phrases().sentence("backup.devices.removeTitle", {device.name}));
    return openConfirmation(parent, environment, "deviceRemovalAlert", title,
                            "backup.devices.removeMessage", "backup.devices.removeConfirm",
                            std::move(remove));
}

} // namespace norvalle
