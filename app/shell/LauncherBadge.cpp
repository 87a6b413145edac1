/*
 * Broadcasts the badge's state as a D-Bus signal that names the program by its application URI,
 * and expects no reply.
 */
#include "app/shell/LauncherBadge.hpp"

#include <QDBusMessage>
#include <QVariantMap>

namespace norvalle {
namespace {

const char* const entryPath = "/com/canonical/unity/launcherentry/norvalle";
const char* const entryInterface = "com.canonical.Unity.LauncherEntry";

} // namespace

LauncherBadge::LauncherBadge(QDBusConnection bus, QString desktopFileName)
    : bus_(std::move(bus)), applicationUri_("application://" + desktopFileName) {}

bool LauncherBadge::show(std::int64_t count) {
    if (!bus_.isConnected())
        return false;
    auto signal = QDBusMessage::createSignal(entryPath, entryInterface, "Update");
    QVariantMap properties{
        {"count", QVariant::fromValue<qint64>(count > 0 ? count : 0)},
        {"count-visible", count > 0},
    };
    signal << applicationUri_ << properties;
    // True means the message was queued, not that a dock showed it.
    return bus_.send(signal);
}

} // namespace norvalle
