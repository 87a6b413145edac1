// The reads over the sync driver, the state and the device's offer memory that the
// screens follow: the backup offer and the answer to it, whether the user is new, and
// the telling of each such read when it changes.
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/storage/ObservedValue.hpp"
#include "core/journal/BackupOffer.hpp"

#include <cstdint>

namespace norvalle {
namespace {

BackupOffer::Memory offerMemory(const DeviceSettings& device) {
    return {device.isBackupOfferAnswered, device.backupOfferDeclines, device.backupOfferDeclinedOn};
}

} // namespace

bool AppModel::backupOfferNext() const {
    const auto& minimum = services_.backupOffer.afterThings;
    if (!minimum)
        return false;
    // Only whether the book reaches the minimum counts: a book of thousands of things is
    // not walked through on every read.
    std::int64_t activeThings = 0;
    for (const auto& record : state_.trackers) {
        if (record.second.value.state == TrackerState::active && ++activeThings >= *minimum)
            break;
    }
    return BackupOffer::next(offerMemory(device_), cloud_->phase() == SyncPhase::on,
                             cloud_->stop().has_value(), activeThings, *minimum,
                             services_.backupOffer.againAfterDays, today());
}

void AppModel::answerBackupOffer(bool accepted) {
    const auto [memory, next] = BackupOffer::decline(accepted, offerMemory(device_),
                                                     services_.backupOffer.againAfterDays, today());
    setIsBackupOfferAnswered(memory.answered);
    setBackupOfferDeclines(memory.declines);
    setBackupOfferDeclinedOn(memory.declinedOn);
    if (next != BackupOffer::Next::signIn)
        return;
    session_->openSettings(SettingsTab::backup);
    session_->setIsBackupWizardPresented(true);
}

bool AppModel::isNewUser() const {
    return BackupOffer::showsReturning(static_cast<std::int64_t>(state_.trackers.size()),
                                       cloud_->phase() == SyncPhase::on,
                                       cloud_->stop().has_value());
}

void AppModel::tellAccountReads() {
    storeObserved(*this, told_.backupOfferNext, backupOfferNext(),
                  &AppModel::backupOfferNextChanged);
    storeObserved(*this, told_.isNewUser, isNewUser(), &AppModel::isNewUserChanged);
    storeObserved(*this, told_.hasOtherDevices, hasOtherDevices(),
                  &AppModel::hasOtherDevicesChanged);
    storeObserved(*this, told_.reminderDeviceId, reminderDeviceId(),
                  &AppModel::reminderDeviceIdChanged);
}

} // namespace norvalle
