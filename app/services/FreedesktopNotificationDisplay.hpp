#pragma once

#include "app/services/FreedesktopNotificationSignals.hpp"
#include "app/services/NotificationDisplay.hpp"

#include <QDBusConnection>
#include <map>

namespace norvalle {

// Shows notifications through the desktop's notification server
// (org.freedesktop.Notifications on the session bus). Only signals sent by the
// current owner of that name, about notifications shown from here, are heeded.
class FreedesktopNotificationDisplay : public NotificationDisplay {
public:
    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";
    static constexpr const char* interface = "org.freedesktop.Notifications";

    explicit FreedesktopNotificationDisplay(
        QDBusConnection connection = QDBusConnection::sessionBus());
    ~FreedesktopNotificationDisplay() override;

    bool isAvailable() override;
    void show(const PendingNotification& notification,
              const NotificationPresentation& presentation) override;

private:
    friend class FreedesktopNotificationSignals;
    void actionInvoked(uint id, const std::string& actionKey);
    void notificationClosed(uint id);

    QDBusConnection connection_;
    FreedesktopNotificationSignals signals_{*this};
    // The notifications on screen, by the server's id.
    std::map<uint, PendingNotification> shown_;
};

} // namespace norvalle
