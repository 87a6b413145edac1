#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/services/NotificationService.hpp"
#include "core/calendar/LocalDateTime.hpp"
#include "core/planners/NotificationRequest.hpp"
#include "core/planners/ReminderDevice.hpp"
#include "core/records/GlobalState.hpp"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

// What the notification refresh reads of the model.
class NotificationHost {
public:
    virtual ~NotificationHost() = default;

    // While the day that counts as today is overridden, notifications are left alone.
    virtual bool hasTodayOverride() const = 0;
    // The device-local switch: whether this device rings when it is the account's only one.
    virtual bool notificationsEnabled() const = 0;
    // The account's devices while sync is on and the account lists them; none otherwise.
    virtual const std::optional<std::vector<ReminderDevice::Member>>& accountDevices() const = 0;
    virtual const std::string& deviceId() const = 0;
    virtual const GlobalState& state() const = 0;
    virtual std::shared_ptr<const Listing> listing() const = 0;
    // The occurrences whose presumed completion was already announced.
    virtual const std::set<std::string>& announcedDone() const = 0;
    // Today and the current minute on the device's clock and calendar.
    virtual LocalDateTime notificationNow() const = 0;
    // A thing's occurrences as stored, in occurrence-identifier order.
    virtual std::vector<Occurrence> occurrences(const std::string& trackerId) const = 0;
    // What gives the title and body of each planned request of one refresh; made once
    // per refresh, so that the names it reads are gathered once.
    virtual NotificationService::Renderer renderer() const = 0;
};

} // namespace norvalle
