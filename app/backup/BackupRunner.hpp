#pragma once

// The backup tab's work that must outlive the tab: removing another device, answering
// a held mass deletion, turning the backup off and erasing this device. The program
// owns one for its whole run; the settings window, and the tab with it, may close or be
// made anew while an operation waits for the service, and the operation still ends.

#include "core/cloud/AccountRecords.hpp"
#include "core/cloud/CloudError.hpp"

#include <QObject>
#include <optional>

namespace norvalle {

class AppModel;

// Interface thread. Each operation returns at once; what it ends with is told through
// the observed values and `alertDue`, which the tab shows.
class BackupRunner final : public QObject {
    Q_OBJECT

public:
    // The confirmations an erase asks for after its sync check.
    enum class Alert { safeErase, erase };

    explicit BackupRunner(AppModel& model, QObject* parent = nullptr);

    // The last refusal of a device removal; cleared when the next removal is confirmed.
    const std::optional<CloudError>& accountRefusal() const { return accountRefusal_; }
    // An answer to the held mass deletion is being handled.
    bool isAnswering() const { return isAnswering_; }
    // The last erase left the account but could not empty the book; cleared by the
    // next erase and when sync is on again.
    bool eraseFailed() const { return eraseFailed_; }

    // Removes another device from the account; a refusal becomes accountRefusal.
    void removeDevice(const AccountDevice& device);
    // Sends the held deletion, or puts its records back.
    void answerMassDeletion(bool send);
    // Leaves the account, keeping the book and the e-mail address.
    void disable();
    // Syncs, then asks for the safe-erase alert when everything was sent, else the
    // erase alert. Nothing is left or erased.
    void prepareErase();
    // Syncs again (changes made meanwhile are sent too): when everything was sent,
    // leaves the account forgetting the e-mail address and empties the book; otherwise
    // asks for the erase alert.
    void eraseSafely();
    // Leaves the account forgetting the e-mail address, then empties the book:
    // whatever was not sent is lost.
    void eraseNow();

signals:
    void accountRefusalChanged();
    void isAnsweringChanged();
    void eraseFailedChanged();
    // The tab shown, if any, presents this alert.
    void alertDue(BackupRunner::Alert alert);

private:
    void setAccountRefusal(std::optional<CloudError> refusal);
    void setIsAnswering(bool answering);
    void setEraseFailed(bool failed);
    // Leaving comes before emptying the book, so an emptied book is never sent.
    void leaveAndErase();

    AppModel& model_;
    std::optional<CloudError> accountRefusal_;
    bool isAnswering_ = false;
    bool eraseFailed_ = false;
};

} // namespace norvalle
