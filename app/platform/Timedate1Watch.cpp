// The time and date service's zone notices.
#include "app/platform/Timedate1Watch.hpp"

namespace norvalle {
namespace {

const QString service = QStringLiteral("org.freedesktop.timedate1");
const QString path = QStringLiteral("/org/freedesktop/timedate1");
const QString zoneProperty = QStringLiteral("Timezone");

} // namespace

Timedate1Watch::Timedate1Watch(QDBusConnection bus, std::function<void()> changed)
    : changed_(std::move(changed)) {
    // The subscription is tried only on a connected bus, and its result decides isListening().
    // SLOT matches by text, so its argument types must stay in step with the slot's declaration,
    // or the connection fails at run time.
    listening_ = bus.isConnected() &&
                 bus.connect(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                             QStringLiteral("PropertiesChanged"), this,
                             SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

void Timedate1Watch::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                       const QStringList& invalidated) {
    // PropertiesChanged carries the name of the interface whose properties changed; notices for
    // another interface are passed over.
    if (interface != service)
        return;
    // The signal may bring the new value or just name the property as invalidated. Either counts,
    // and the value itself is not read.
    if (changed.contains(zoneProperty) || invalidated.contains(zoneProperty))
        changed_();
}

} // namespace norvalle
