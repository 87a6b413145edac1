#pragma once

#include "app/services/FreedesktopNotificationSignals.hpp"
#include "app/services/NotificationDisplay.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <map>

namespace norvalle {

// Shows notifications through the desktop's notification server
// (org.freedesktop.Notifications on the session bus). Only signals sent by the
// current owner of that name, about notifications shown from here, are heeded. The
// server is available when it answers, not merely when the bus could start one: a
// server that fails to start leaves the notifications denied. Bodies are plain text:
// for a server that reads markup in them they are escaped. A notification without a
// title shows the program's name as its summary, so no headline is ever empty.
class FreedesktopNotificationDisplay : public NotificationDisplay {
public:
    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";
    static constexpr const char* interface = "org.freedesktop.Notifications";
    // How long a call waits for the server, which the bus may first have to start.
    static constexpr int answerTimeoutMilliseconds = 5000;

    explicit FreedesktopNotificationDisplay(
        QDBusConnection connection = QDBusConnection::sessionBus());
    ~FreedesktopNotificationDisplay() override;

    // True when a notification server answers now; otherwise false with a diagnostic.
    bool isAvailable() override;
    // Asks without waiting; the answer comes on a later turn of the event loop (at once
    // without a session bus).
    void checkAvailable(std::function<void(bool)> done) override;
    void show(const PendingNotification& notification,
              const NotificationPresentation& presentation) override;

private:
    friend class FreedesktopNotificationSignals;
    // Whether there is a session bus; otherwise false with a diagnostic.
    bool hasBus() const;
    static QDBusMessage serverInformationCall();
    // Whether this answer to serverInformationCall() came from a server; otherwise
    // false with a diagnostic.
    static bool answers(const QDBusMessage& answer);
    // Whether the server that owns the name reads markup in bodies; asked once per
    // server, that is per unique bus name.
    bool serverReadsBodyMarkup();
    void actionInvoked(uint id, const std::string& actionKey);
    void notificationClosed(uint id);

    QDBusConnection connection_;
    FreedesktopNotificationSignals signals_{*this};
    // The notifications on screen, by the server's id.
    std::map<uint, PendingNotification> shown_;
    // The unique bus name of the server whose capabilities are known, and its answer.
    QString knownServer_;
    bool bodyMarkup_ = false;
    // The parent of the checks under way, which end with the display.
    QObject checks_;
};

} // namespace norvalle
