#pragma once

#include "app/clock/Clock.hpp"
#include "app/model/notifications/NotificationHost.hpp"
#include "app/services/NotificationService.hpp"
#include "core/planners/NotificationInput.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace norvalle {

// The model's side of local notifications: one debounced refresh, restarted by
// whatever may change the reminders, that decides whether this device rings, plans
// the requests from the listing and the synchronised settings, asks for permission
// when there is something to notify, and brings the pending notifications in line.
class NotificationRefresh {
public:
    static constexpr std::chrono::milliseconds debounce{500};

    NotificationRefresh(NotificationHost& host, NotificationService& service, Clock& clock);

    // Restarts the wait: a burst of calls within half a second gives one refresh,
    // half a second after the last. Refreshes run one at a time on the interface
    // thread, so none overlaps the one before.
    void scheduleNotifications();
    // One refresh now.
    void refresh();

    using Devices = std::optional<std::vector<ReminderDevice::Member>>;
    // Sync is on and the account has more than one device.
    static bool hasOtherDevices(const Devices& devices);
    // The device that rings: the one chosen in the setting "reminders.device" while on
    // the account, else the oldest phone, else the oldest device; this one without an
    // account list.
    static std::string reminderDeviceId(const GlobalState& state, const Devices& devices,
                                        const std::string& thisDevice);
    NotificationPlanner::Input notificationInput(LocalDateTime now) const;

    // Refreshes started, for the tests of the debounce.
    int refreshCount() const { return refreshCount_; }

private:
    void withdraw();

    NotificationHost& host_;
    NotificationService& service_;
    Clock& clock_;
    Timer wait_;
    int refreshCount_ = 0;
};

} // namespace norvalle
