#include "app/pile/ReduceMotionWatcher.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace norvalle {
namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString group = QStringLiteral("org.gnome.desktop.interface");
const QString key = QStringLiteral("enable-animations");
// A start must not wait on a portal that hangs.
constexpr int answerTimeoutMs = 2000;

} // namespace

ReduceMotionWatcher::ReduceMotionWatcher(QDBusConnection bus, QObject* parent) : QObject(parent) {
    if (!bus.isConnected()) {
        return;
    }
    // Qt 6.4 finds a slot's D-Bus parameter types by name.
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
                    set(reducesMotionFor(reply.value()));
                }
                done->deleteLater();
            });
}

bool ReduceMotionWatcher::reducesMotionFor(const QVariant& value) {
    QVariant unwrapped = value;
    // Read wraps the value in one more variant than ReadOne does.
    for (int depth = 0; depth < 4 && unwrapped.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth) {
        unwrapped = unwrapped.value<QDBusVariant>().variant();
    }
    return unwrapped.metaType() == QMetaType::fromType<bool>() && !unwrapped.toBool();
}

void ReduceMotionWatcher::settingChanged(const QString& changedGroup, const QString& changedKey,
                                         const QDBusVariant& value) {
    if (changedGroup == group && changedKey == key) {
        heardChange_ = true;
        set(reducesMotionFor(value.variant()));
    }
}

void ReduceMotionWatcher::set(bool reduces) {
    if (reduces != reduces_) {
        reduces_ = reduces;
        emit reducesMotionChanged(reduces);
    }
}

} // namespace norvalle
