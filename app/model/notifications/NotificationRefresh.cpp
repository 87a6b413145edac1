// The debounced notification refresh of the model.
#include "app/model/notifications/NotificationRefresh.hpp"

#include "app/model/notifications/NotificationThings.hpp"
#include "app/model/operations/ReminderSettings.hpp"
#include "core/planners/NotificationPlanner.hpp"

namespace norvalle {

NotificationRefresh::NotificationRefresh(NotificationHost& host, NotificationService& service,
                                         Clock& clock)
    : host_(host), service_(service), clock_(clock) {}

void NotificationRefresh::scheduleNotifications() {
    // Storing the new timer in wait_ replaces the one still pending, so only the last call of a
    // burst reaches refresh().
    wait_ = clock_.startTimerAfter(debounce, [this] { refresh(); });
}

bool NotificationRefresh::hasOtherDevices(const Devices& devices) {
    return devices && devices->size() > 1;
}

std::string NotificationRefresh::reminderDeviceId(const GlobalState& state, const Devices& devices,
                                                  const std::string& thisDevice) {
    // A setting that was never stored is passed on as nullopt, which leaves the choice to
    // notifyingDevice's own order.
    const auto chosen = state.settings.find(std::string(ReminderDevice::settingKey));
    return ReminderDevice::notifyingDevice(
        chosen == state.settings.end() ? std::nullopt : std::optional(chosen->second.value),
        devices, thisDevice);
}

NotificationPlanner::Input NotificationRefresh::notificationInput(LocalDateTime now) const {
    const GlobalState& state = host_.state();
    NotificationPlanner::Input input;
    input.now = now;
    input.things = notificationThings(
        *host_.listing(), state, host_.announcedDone(),
        [this](const std::string& trackerId) { return host_.occurrences(trackerId); });
    input.profiles = notificationProfiles(state);
    input.settings = ReminderSettings::read(state);
    input.limits = NotificationPlanner::Limits::defaults();
    return input;
}

void NotificationRefresh::refresh() {
    // Counted before the early returns, so refreshes that change nothing are included.
    ++refreshCount_;
    // While the day is overridden, pending notifications stay as they are: nothing is planned and
    // nothing withdrawn.
    if (host_.hasTodayOverride())
        return;
    const Devices& devices = host_.accountDevices();
    // With several devices only the elected one goes on, and notificationsEnabled() is not asked;
    // otherwise that switch alone decides. With devices A and B and A elected, B withdraws its
    // notifications even if its own switch is on.
    if (hasOtherDevices(devices)
            ? reminderDeviceId(host_.state(), devices, host_.deviceId()) != host_.deviceId()
            : !host_.notificationsEnabled()) {
        withdraw();
        return;
    }
    const NotificationPlanner::Plan plan =
        NotificationPlanner::plan(notificationInput(host_.notificationNow()));
    using Authorization = NotificationService::Authorization;
    // An empty plan must still reach schedule() when permission is granted, so that outdated
    // requests are cleared; without permission there is nothing worth asking the user about.
    if (plan.requests.empty() && service_.authorization() != Authorization::granted)
        return;
    if (service_.authorization() == Authorization::notDetermined)
        service_.center().requestAuthorization();
    // Read anew because the status above predates the request. Any answer but granted, an open
    // question included, ends the refresh before scheduling.
    if (service_.refreshAuthorization() != Authorization::granted)
        return;
    service_.schedule(plan.requests, host_.renderer());
}

void NotificationRefresh::withdraw() {
    // The removal goes first so that the keys reloaded next reflect the withdrawn requests.
    service_.center().removeAllPending();
    service_.reloadScheduledKeys();
}

} // namespace norvalle
