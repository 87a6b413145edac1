/*
 * Passes the server's signals on to the display, with the action key as a std::string and the
 * closing reason dropped.
 */
#include "app/services/FreedesktopNotificationSignals.hpp"

#include "app/services/FreedesktopNotificationDisplay.hpp"

namespace norvalle {

void FreedesktopNotificationSignals::actionInvoked(uint id, const QString& actionKey) {
    display_.actionInvoked(id, actionKey.toStdString());
}

void FreedesktopNotificationSignals::notificationClosed(uint id, uint) {
    display_.notificationClosed(id);
}

} // namespace norvalle
