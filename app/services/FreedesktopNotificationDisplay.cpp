#include "app/services/FreedesktopNotificationDisplay.hpp"

#include "core/base/Diagnostics.hpp"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace norvalle {
namespace {

const char* const applicationName = "Norvalle";
// The desktop entry and icon name of the application.
const char* const desktopEntry = "norvalle";

} // namespace

FreedesktopNotificationDisplay::FreedesktopNotificationDisplay(QDBusConnection connection)
    : connection_(std::move(connection)) {
    // Naming the service makes the bus library accept these signals only from the
    // connection that owns the name.
    connection_.connect(service, path, interface, "ActionInvoked", &signals_,
                        SLOT(actionInvoked(uint, QString)));
    connection_.connect(service, path, interface, "NotificationClosed", &signals_,
                        SLOT(notificationClosed(uint, uint)));
}

FreedesktopNotificationDisplay::~FreedesktopNotificationDisplay() {
    connection_.disconnect(service, path, interface, "ActionInvoked", &signals_,
                           SLOT(actionInvoked(uint, QString)));
    connection_.disconnect(service, path, interface, "NotificationClosed", &signals_,
                           SLOT(notificationClosed(uint, uint)));
}

bool FreedesktopNotificationDisplay::isAvailable() {
    if (!connection_.isConnected())
        return false;
    auto* bus = connection_.interface();
    if (bus->isServiceRegistered(service))
        return true;
    QDBusReply<QStringList> activatable = bus->call("ListActivatableNames");
    return activatable.isValid() && activatable.value().contains(service);
}

void FreedesktopNotificationDisplay::show(const PendingNotification& notification,
                                          const NotificationPresentation& presentation) {
    QVariantMap hints;
    hints.insert("desktop-entry", desktopEntry);
    if (!presentation.sound || !notification.sound)
        hints.insert("suppress-sound", true);
    auto call = QDBusMessage::createMethodCall(service, path, interface, "Notify");
    call << QString(applicationName) << uint(0) << QString(desktopEntry)
         << QString::fromStdString(notification.title) << QString::fromStdString(notification.body)
         << QStringList{QString(NotificationCenter::defaultActionIdentifier.data()), QString()}
         << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call), &signals_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &signals_,
                     [this, notification](QDBusPendingCallWatcher* finished) {
                         QDBusPendingReply<uint> reply = *finished;
                         finished->deleteLater();
                         if (reply.isError()) {
                             Diagnostics::report("Notifications",
                                                 "the notification server refused a "
                                                 "notification: " +
                                                     reply.error().name().toStdString());
                             return;
                         }
                         shown_[reply.value()] = notification;
                     });
}

void FreedesktopNotificationDisplay::actionInvoked(uint id, const std::string& actionKey) {
    auto found = shown_.find(id);
    if (found == shown_.end())
        return;
    auto notification = found->second;
    if (onActivated)
        onActivated(notification, actionKey);
}

void FreedesktopNotificationDisplay::notificationClosed(uint id) {
    shown_.erase(id);
}

} // namespace norvalle
