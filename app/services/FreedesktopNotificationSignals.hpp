#pragma once

#include <QObject>
#include <QString>

namespace norvalle {

class FreedesktopNotificationDisplay;

// Receives the notification server's signals for the display; kept apart so that
// the meta-object compiler only sees Qt types.
class FreedesktopNotificationSignals : public QObject {
    Q_OBJECT

public:
    explicit FreedesktopNotificationSignals(FreedesktopNotificationDisplay& display)
        : display_(display) {}

public slots:
    void actionInvoked(uint id, const QString& actionKey);
    void notificationClosed(uint id, uint reason);

private:
    FreedesktopNotificationDisplay& display_;
};

} // namespace norvalle
