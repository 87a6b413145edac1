#pragma once

#include "app/services/NotificationCenter.hpp"

#include <functional>
#include <string>

namespace norvalle {

// Where due notifications are shown: the desktop's notification server.
class NotificationDisplay {
public:
    virtual ~NotificationDisplay() = default;

    // True when something can show notifications now.
    virtual bool isAvailable() = 0;
    virtual void show(const PendingNotification& notification,
                      const NotificationPresentation& presentation) = 0;

    // The user acted on a notification shown here: the notification and the action.
    std::function<void(const PendingNotification&, const std::string&)> onActivated;
};

} // namespace norvalle
