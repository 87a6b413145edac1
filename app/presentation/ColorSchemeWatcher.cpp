#include "app/presentation/ColorSchemeWatcher.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace norvalle {
namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString group = QStringLiteral("org.freedesktop.appearance");
const QString key = QStringLiteral("color-scheme");
// A start must not wait on a portal that hangs.
constexpr int answerTimeoutMs = 2000;
constexpr unsigned preferDark = 1;

} // namespace

ColorSchemeWatcher::ColorSchemeWatcher(QDBusConnection bus, QObject* parent) : QObject(parent) {
    if (!bus.isConnected()) {
        return;
    }
    // Qt 6.4 finds a slot's D-Bus parameter types by name: QDBusVariant must be
    // registered under its name first, or the connection is refused.
    qRegisterMetaType<QDBusVariant>("QDBusVariant");
    bus.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    auto call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
    call << group << key;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, answerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* done) {
                const QDBusPendingReply<QVariant> reply = *done;
                // A change heard meanwhile is newer than the answer.
                if (!reply.isError() && !heardChange_) {
                    set(schemeOf(reply.value()));
                }
                done->deleteLater();
            });
}

ColorScheme ColorSchemeWatcher::schemeOf(const QVariant& value) {
    QVariant unwrapped = value;
    // Read wraps the value in one more variant than ReadOne does.
    for (int depth = 0; depth < 4 && unwrapped.canConvert<QDBusVariant>() &&
                        unwrapped.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth) {
        unwrapped = unwrapped.value<QDBusVariant>().variant();
    }
    if (unwrapped.metaType() != QMetaType::fromType<uint>()) {
        return ColorScheme::light;
    }
    return unwrapped.toUInt() == preferDark ? ColorScheme::dark : ColorScheme::light;
}

void ColorSchemeWatcher::settingChanged(const QString& changedGroup, const QString& changedKey,
                                        const QDBusVariant& value) {
    if (changedGroup == group && changedKey == key) {
        heardChange_ = true;
        set(schemeOf(value.variant()));
    }
}

void ColorSchemeWatcher::set(ColorScheme scheme) {
    if (scheme != scheme_) {
        scheme_ = scheme;
        emit schemeChanged(scheme);
    }
}

} // namespace norvalle
