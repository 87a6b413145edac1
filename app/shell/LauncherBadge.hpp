#pragma once

#include <QDBusConnection>
#include <QString>
#include <cstdint>

namespace norvalle {

// The badge of the program's launcher in the dock, through the launcher-entry
// signal that Linux docks read: the count of things that need the user, hidden at 0.
// Each call sends the signal, also when the count did not change, so a dock that
// started later catches up at the next change.
class LauncherBadge {
public:
    explicit LauncherBadge(QDBusConnection bus, QString desktopFileName = "norvalle.desktop");

    // Sends the count; a count of 0 or less hides the badge. False when the bus
    // would not take the signal (no session bus: there is no dock to tell).
    bool show(std::int64_t count);

private:
    QDBusConnection bus_;
    QString applicationUri_;
};

} // namespace norvalle
