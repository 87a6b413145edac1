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
    // Answers as isAvailable() does, without waiting where the display can ask in the
    // background: `done` is then called on a later turn of this thread's event loop, and
    // not at all once the display is gone. This default answers at once.
    virtual void checkAvailable(std::function<void(bool)> done) { done(isAvailable()); }
    virtual void show(const PendingNotification& notification,
                      const NotificationPresentation& presentation) = 0;

    // The user acted on a notification shown here: the notification and the action.
    std::function<void(const PendingNotification&, const std::string&)> onActivated;
};

} // namespace norvalle
