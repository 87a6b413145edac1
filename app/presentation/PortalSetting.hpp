#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>

namespace norvalle {

// One setting of the desktop portal (org.freedesktop.portal.Settings), read once over
// D-Bus without blocking and followed through its change signal. `changed` tells the
// value, unwrapped from its variants, when the portal first answers and at each change;
// without a bus or a portal it never tells.
class PortalSetting : public QObject {
    Q_OBJECT
public:
    PortalSetting(QDBusConnection bus, QString group, QString key, QObject* parent = nullptr);

    // The value inside however many D-Bus variants wrap it (Read wraps one more than
    // ReadOne does).
    static QVariant unwrapped(const QVariant& value);

signals:
    void changed(const QVariant& value);

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    const QString group_;
    const QString key_;
    bool heardChange_ = false;
};

} // namespace norvalle
