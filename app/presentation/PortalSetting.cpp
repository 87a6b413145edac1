#include "app/presentation/PortalSetting.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace norvalle {
namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
// A start must not wait on a portal that hangs.
constexpr int answerTimeoutMs = 2000;

} // namespace

PortalSetting::PortalSetting(QDBusConnection bus, QString group, QString key, QObject* parent)
    : QObject(parent), group_(std::move(group)), key_(std::move(key)) {
    if (!bus.isConnected()) {
        return;
    }
    // Qt 6.4 finds a slot's D-Bus parameter types by name: QDBusVariant must be
    // registered under its name first, or the connection is refused.
    qRegisterMetaType<QDBusVariant>("QDBusVariant");
    bus.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    auto call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
    call << group_ << key_;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, answerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* done) {
                const QDBusPendingReply<QVariant> reply = *done;
                // A change heard meanwhile is newer than the answer.
                if (!reply.isError() && !heardChange_) {
                    emit changed(unwrapped(reply.value()));
                }
                done->deleteLater();
            });
}

QVariant PortalSetting::unwrapped(const QVariant& value) {
    QVariant inner = value;
    for (int depth = 0; depth < 4 && inner.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth) {
        inner = inner.value<QDBusVariant>().variant();
    }
    return inner;
}

void PortalSetting::settingChanged(const QString& changedGroup, const QString& changedKey,
                                   const QDBusVariant& value) {
    if (changedGroup == group_ && changedKey == key_) {
        heardChange_ = true;
        emit changed(unwrapped(value.variant()));
    }
}

} // namespace norvalle
