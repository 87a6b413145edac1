#pragma once

#include "app/model/AppModel.hpp"
#include "app/sync/SyncDriver.hpp"
#include "app/sync/SyncTiming.hpp"

#include <QObject>
#include <QString>
#include <functional>
#include <string>

// Every request of the account wizard goes through here. The runner belongs to the
// program, not to the wizard's sheet: a request started from a sheet that closes still
// ends here, and its failure still reaches the session's backup failure. Each request
// first clears the failure and marks the runner busy; its end clears the mark and, on
// failure, stores the error (anything but a service error as "unexpected", status 0).
// The driver's state changes only through the driver's own operations.
namespace norvalle {

class BackupWizardRunner final : public QObject {
    Q_OBJECT

public:
    // `model` must outlive the runner; `limits` are the service's, read at start.
    BackupWizardRunner(AppModel& model, CloudLimits limits, QObject* parent = nullptr);

    const CloudLimits& limits() const { return limits_; }

    // A request is under way.
    bool isBusy() const { return busy_; }
    // The last "start from that account's data" could not empty the book, so nothing
    // was joined; cleared with the failure.
    bool eraseFailed() const { return eraseFailed_; }
    // Clears the shown failure, as the wizard's links do.
    void clearFailure();

    // Each starts its request and answers true, or answers false and does nothing when
    // the form is incomplete or a request is under way. Addresses are sent trimmed of
    // blanks, passwords exactly as typed.
    bool logIn(const QString& email, const QString& password);
    bool signInWithCode(const QString& typed);
    bool sendSignupCode(const QString& email);
    bool verifySignupCode(const QString& code);
    bool createPassword(const QString& password, bool newsConsent);
    // The existing account's password step: logs in to the address of the sign-up.
    bool logInExisting(const QString& password);

    // The answers to the other-account question. Keeping and emptying join only a
    // pending session; emptying joins only once the book was emptied.
    void keepBook();
    void emptyBook();
    void cancelOtherAccount();

signals:
    void isBusyChanged();
    void eraseFailedChanged();
    // A request ended: `succeeded` when it returned without failure.
    void requestEnded(bool succeeded);

private:
    void run(std::function<void(SyncDriver::Done)> operation);
    void setBusy(bool busy);
    void setEraseFailed(bool failed);

    AppModel& model_;
    CloudLimits limits_;
    bool busy_ = false;
    bool eraseFailed_ = false;
};

} // namespace norvalle
