/*
 * Checks what the user typed, then starts one request at a time on the model's sync driver. The
 * request methods hand run() a callable that takes the driver's completion callback, and run()
 * wraps it with the busy mark, the failure and the closing signal. Because busy_ stays set until
 * that callback is called, a second request is refused meanwhile. Emptying the book has a step of
 * its own before its request, and dropping a pending session goes to the driver without run().
 */
#include "app/backup/BackupWizardRunner.hpp"

#include "app/backup/WizardFields.hpp"
#include "app/model/session/AppSession.hpp"

#include <QPointer>

namespace norvalle {

BackupWizardRunner::BackupWizardRunner(AppModel& model, CloudLimits limits, QObject* parent)
    : QObject(parent), model_(model), limits_(std::move(limits)) {}

void BackupWizardRunner::clearFailure() {
    model_.session().setBackupFailure(std::nullopt);
    setEraseFailed(false);
}

bool BackupWizardRunner::logIn(const QString& email, const QString& password) {
    if (busy_ || !WizardFields::isValidEmail(email) || password.isEmpty())
        return false;
    // The address and the password are copied into the callable as UTF-8 strings, so it holds no
    // reference to the caller's fields.
    run([this, address = WizardFields::trimmedEmail(email).toStdString(),
         secret = password.toStdString()](SyncDriver::Done done) {
        model_.cloud().logIn(address, secret, std::move(done));
    });
    return true;
}

bool BackupWizardRunner::signInWithCode(const QString& typed) {
    const auto code = WizardFields::signinCodeToSend(typed);
    if (busy_ || !code)
        return false;
    run([this, code = *code](SyncDriver::Done done) {
        model_.cloud().signInWithCode(code, std::move(done));
    });
    return true;
}

bool BackupWizardRunner::sendSignupCode(const QString& email) {
    if (busy_ || !WizardFields::isValidEmail(email))
        return false;
    run([this, address = WizardFields::trimmedEmail(email).toStdString()](SyncDriver::Done done) {
        model_.cloud().sendSignupCode(address, std::move(done));
    });
    return true;
}

bool BackupWizardRunner::verifySignupCode(const QString& code) {
    // Only the length is checked here, counted in QString's UTF-16 units; the characters
    // themselves go to the driver as typed.
    if (busy_ || code.size() != WizardFields::signupCodeLength)
        return false;
    run([this, code = code.toStdString()](SyncDriver::Done done) {
        model_.cloud().verifySignupCode(code, std::move(done));
    });
    return true;
}

bool BackupWizardRunner::createPassword(const QString& password, bool newsConsent) {
    if (busy_ || !WizardFields::isAcceptableNewPassword(password, limits_))
        return false;
    run([this, secret = password.toStdString(), newsConsent](SyncDriver::Done done) {
        model_.cloud().createPassword(secret, newsConsent, std::move(done));
    });
    return true;
}

bool BackupWizardRunner::logInExisting(const QString& password) {
    // A reference into the driver's own state. The address is copied out of it below, before run()
    // starts the operation, so the request doesn't depend on the sign-up staying as it is.
    const auto& signup = model_.cloud().signup();
    if (busy_ || !signup || password.isEmpty())
        return false;
    run([this, address = signup->email, secret = password.toStdString()](SyncDriver::Done done) {
        model_.cloud().logIn(address, secret, std::move(done));
    });
    return true;
}

void BackupWizardRunner::keepBook() {
    if (busy_)
        return;
    run([this](SyncDriver::Done done) { model_.cloud().keepBookForOtherAccount(std::move(done)); });
}

void BackupWizardRunner::emptyBook() {
    if (busy_)
        return;
    // Comes before the early returns below, so an older failure or erase mark is gone even when no
    // request follows.
    clearFailure();
    // Nothing is emptied unless a session waits to be joined, and nothing is joined
    // unless the book was emptied: a book that stays full is never sent to the other
    // account.
    if (!model_.cloud().hasPendingSession())
        return;
    // The book is emptied here and now, before run() sets the busy mark. When that fails,
    // eraseFailedChanged is the signal to watch: no request started, so requestEnded isn't
    // emitted.
    if (!model_.eraseBook()) {
        setEraseFailed(true);
        return;
    }
    run([this](SyncDriver::Done done) {
        model_.cloud().emptyBookForOtherAccount({}, std::move(done));
    });
}

void BackupWizardRunner::cancelOtherAccount() {
    model_.cloud().dropPendingSession();
}

void BackupWizardRunner::run(std::function<void(SyncDriver::Done)> operation) {
    clearFailure();
    setBusy(true);
    // The driver may answer after the runner is gone. The callback then finds a null pointer and
    // touches nothing.
    const QPointer<BackupWizardRunner> self(this);
    operation([self](const std::optional<CloudError>& error) {
        if (!self)
            return;
        // The order matters to listeners: the failure is stored first, so whoever hears
        // isBusyChanged can already read it, and requestEnded comes last, when a slot may start
        // the next request without being refused as busy.
        if (error)
            self->model_.session().setBackupFailure(*error);
        self->setBusy(false);
        emit self->requestEnded(!error);
    });
}

void BackupWizardRunner::setBusy(bool busy) {
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit isBusyChanged();
}

void BackupWizardRunner::setEraseFailed(bool failed) {
    if (eraseFailed_ == failed)
        return;
    eraseFailed_ = failed;
    emit eraseFailedChanged();
}

} // namespace norvalle
