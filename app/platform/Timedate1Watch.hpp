#pragma once

// systemd's time and date service (org.freedesktop.timedate1) as a source of zone
// notices: its PropertiesChanged signal naming "Timezone", heard on the system bus.

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace norvalle {

// Lives on a thread with a Qt event loop. The service starts on demand and may come
// and go: the signal is heard from whoever owns its name at the time.
class Timedate1Watch final : public QObject {
    Q_OBJECT

public:
    // Listens on `bus`; `changed` is called for each signal that names the zone.
    Timedate1Watch(QDBusConnection bus, std::function<void()> changed);

    // False when the bus is not connected or refused the subscription.
    bool isListening() const { return listening_; }

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    std::function<void()> changed_;
    bool listening_ = false;
};

} // namespace norvalle
