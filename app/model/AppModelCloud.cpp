// The model's side of the cloud sync: the driver's callbacks, starting the driver and
// the presence reporter, the account's devices for the notifying-device rule, the
// removal of the recovery reminders, the card labels of shared things and the toast
// for completions received through shared cards.
#include "app/clock/DayBridge.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/calendar/CalendarMirror.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/model/state/ThingRecords.hpp"
#include "app/model/state/WallClock.hpp"
#include "core/cloud/SigninCode.hpp"
#include "core/journal/BookLine.hpp"
#include "core/records/RecordEdits.hpp"

#include <QPointer>

namespace norvalle {
namespace {

constexpr const char* shareNameKey = "share.name";

// The account's devices as the notifying-device rule takes them: none while the device
// does not sync, whatever list the driver still holds.
std::optional<std::vector<ReminderDevice::Member>> reminderMembers(const SyncDriver& driver) {
    const auto& devices = driver.devices();
    if (driver.phase() != SyncPhase::on || !devices)
        return std::nullopt;
    std::vector<ReminderDevice::Member> members;
    members.reserve(devices->size());
    for (const AccountDevice& device : *devices)
        members.push_back({device.id, device.platform, device.createdAt});
    return members;
}

} // namespace

void AppModel::startCloud() {
    installSyncCallbacks();
    watchCloud();
    takeAccountDevices();
    if (cloud_->leftTheVault())
        removeRecoveryReminders();
    // The driver reads the keychain off this thread and may clear the vault later.
    connect(cloud_.get(), &SyncDriver::leftTheVaultChanged, this,
            &AppModel::removeRecoveryReminders);
    cloud_->start();
    presence_->start();
    if (cloud_->phase() == SyncPhase::on)
        cloud_->refreshAccount();
}

void AppModel::takeAccountDevices() {
    setAccountDevices(reminderMembers(*cloud_));
}

void AppModel::removeRecoveryReminders() {
    const Phrases& phrases = services_.texts.phrases();
    const std::set<std::string> titles{phrases.text("backup.recovery.reminder"),
                                       phrases.text("backup.recovery.reminderBefore")};
    std::vector<std::string> qualifying;
    const std::shared_ptr<const Listing> listed = listing();
    for (const auto& [id, record] : state_.trackers) {
        const Tracker& thing = record.value;
        if (!titles.contains(thing.title) || thing.state != TrackerState::active)
            continue;
        const Entry* entry = listed->entry(id);
        if (!entry || entry->cycle().status != Status::ended)
            qualifying.push_back(id);
    }
    // One commit per thing, outside any change: no undo step and no toast.
    for (const std::string& id : qualifying)
        commit([&id](GlobalState& state, const std::string& stamp, const std::string& device) {
            deleteTracker(state, id, stamp, device);
        });
}

SyncDriver::CardLabels AppModel::shareLabels() const {
    const auto shareName = state_.settings.find(shareNameKey);
    if (shareName == state_.settings.end() || shareName->second.value.empty())
        return [](const Tracker&) { return std::optional<ShareCardLabels>(); };
    // The names as they stand now, which the labels keep when they run on a worker.
    personNames();
    return [names = personNames_, shareName = shareName->second.value](const Tracker& tracker) {
        return std::optional<ShareCardLabels>(
            ShareCardLabels{names->personName(tracker), shareName});
    };
}

const PersonNames& AppModel::personNames() const {
    if (personNames_ && personNamesRevision_ == stateRevision_)
        return *personNames_;
    std::vector<Contact> contacts;
    for (const auto& [id, contact] : state_.contacts)
        contacts.push_back(contact.value);
    std::vector<ContactGroup> groups;
    for (const auto& [id, group] : state_.groups)
        groups.push_back(group.value);
    std::set<std::string> deletedGroups;
    for (const auto& [key, tombstone] : state_.tombstones) {
        if (key.rfind("groups/", 0) == 0)
            deletedGroups.insert(key.substr(7));
    }
    const Phrases& phrases = services_.texts.phrases();
    NotificationWording wording{[&phrases](std::string_view key) { return phrases.text(key); },
                                {},
                                {},
                                {},
                                phrases.numbers()};
    personNames_ = std::make_shared<const PersonNames>(std::move(contacts), groups, deletedGroups,
                                                       std::move(wording));
    personNamesRevision_ = stateRevision_;
    return *personNames_;
}

std::optional<CalendarDate> AppModel::sharedAppointmentDay(const ShareCompletion& completion) {
    if (!completion.closes)
        return std::nullopt;
    const auto closed = state_.occurrences.find(*completion.closes);
    if (closed == state_.occurrences.end())
        return std::nullopt;
    const Occurrence& occurrence = closed->second.value.occurrence;
    if (!occurrence.appointmentDate || *occurrence.appointmentDate < today() || occurrence.outcome)
        return std::nullopt;
    // The appointment is kept in the own agenda, else in a system calendar.
    const bool ownEvent = occurrence.eventId && state_.events.contains(*occurrence.eventId);
    if (!ownEvent && !calendarMirror_->bookingEvent(*completion.closes).isFound())
        return std::nullopt;
    return occurrence.appointmentDate;
}

void AppModel::showShareNews(const std::vector<ShareCompletion>& completions) {
    if (completions.empty())
        return;
    const ShareCompletion& completion = completions.back();
    const auto thing = state_.trackers.find(completion.thingId);
    if (thing == state_.trackers.end())
        return;
    const auto& dates = services_.texts.dates();
    const auto& phrases = services_.texts.phrases();
    const std::string doneDay = dates.dayMonthText(completion.day, DateTexts::Width::wide);
    const std::optional<CalendarDate> appointmentDay = sharedAppointmentDay(completion);
    const std::string& title = thing->second.value.title;
    const std::string message =
        appointmentDay
            ? phrases.sentence("share.toastDoneAppointment",
                               {completion.doneBy, title, doneDay,
                                dates.dayMonthText(*appointmentDay, DateTexts::Width::wide)})
            : phrases.sentence("share.toastDone", {completion.doneBy, title, doneDay});
    showToast(message, std::nullopt, Toast::Button::none);
}

void AppModel::openURL(const std::string& url) {
    const auto reading = SigninCode::reading(url);
    if (reading.kind() != SigninCode::Reading::Case::valid)
        return;
    session_->openSettings(SettingsTab::backup);
    if (cloud_->phase() == SyncPhase::on)
        return;
    session_->setIsBackupWizardPresented(true);
    session_->setSigninCode(reading.code());
}

} // namespace norvalle
