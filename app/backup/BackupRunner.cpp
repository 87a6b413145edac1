/*
 * Runs the slow operations of the backup tab against the sync driver and keeps their outcome for
 * whichever tab is there to show it. Erasing takes steps: prepareErase() syncs and asks for an
 * alert, and the user's answer leads to eraseSafely() or eraseNow(), which share leaveAndErase().
 * Results travel as changed values or as a request for an alert.
 */
#include "app/backup/BackupRunner.hpp"

#include "app/model/AppModel.hpp"

#include <QPointer>

namespace norvalle {

BackupRunner::BackupRunner(AppModel& model, QObject* parent) : QObject(parent), model_(model) {
    connect(&model_.cloud(), &SyncDriver::phaseChanged, this, [this] {
        if (model_.cloud().phase() == SyncPhase::on)
            setEraseFailed(false);
    });
}

// Every answer of the driver comes back through a guard: the runner may be gone when
// the program closes while a request is under way.

void BackupRunner::removeDevice(const AccountDevice& device) {
    // Cleared before the request, so an old refusal does not stay beside a removal that succeeds.
    setAccountRefusal(std::nullopt);
    model_.cloud().removeDevice(device,
                                [self = QPointer(this)](const std::optional<CloudError>& error) {
                                    if (self && error)
                                        self->setAccountRefusal(*error);
                                });
}

void BackupRunner::answerMassDeletion(bool send) {
    // Raised before the call, so that even an answer given at once leaves the flag down at the
    // end.
    setIsAnswering(true);
    model_.cloud().answerMassDeletion(send, [self = QPointer(this)] {
        if (self)
            self->setIsAnswering(false);
    });
}

void BackupRunner::disable() {
    model_.cloud().leave(false, [] {});
}

void BackupRunner::prepareErase() {
    model_.cloud().syncNow([self = QPointer(this)](bool allSent) {
        if (self)
            emit self->alertDue(allSent ? Alert::safeErase : Alert::erase);
    });
}

void BackupRunner::eraseSafely() {
    model_.cloud().syncNow([self = QPointer(this)](bool allSent) {
        if (!self)
            return;
        // Changes may have come in while the alert was open. If they cannot be sent, the user is
        // asked again with the harsher alert, and only that one leads to eraseNow().
        if (allSent)
            self->leaveAndErase();
        else
            emit self->alertDue(Alert::erase);
    });
}

void BackupRunner::eraseNow() {
    leaveAndErase();
}

void BackupRunner::leaveAndErase() {
    setEraseFailed(false);
    // The book is emptied inside the callback, once the driver has finished leaving. The failure
    // flag was lowered before, so it tells of this attempt only.
    model_.cloud().leave(true, [self = QPointer(this)] {
        if (self && !self->model_.eraseBook())
            self->setEraseFailed(true);
    });
}

void BackupRunner::setAccountRefusal(std::optional<CloudError> refusal) {
    // Signals go out only on a real change. Since removeDevice() clears the value first, a second
    // refusal equal to the first is still announced.
    if (accountRefusal_ == refusal)
        return;
    accountRefusal_ = std::move(refusal);
    emit accountRefusalChanged();
}

void BackupRunner::setIsAnswering(bool answering) {
    if (isAnswering_ == answering)
        return;
    isAnswering_ = answering;
    emit isAnsweringChanged();
}

void BackupRunner::setEraseFailed(bool failed) {
    if (eraseFailed_ == failed)
        return;
    eraseFailed_ = failed;
    emit eraseFailedChanged();
}

} // namespace norvalle
