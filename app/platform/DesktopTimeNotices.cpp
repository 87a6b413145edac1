// The desktop's day and zone notices, put together.
#include "app/platform/DesktopTimeNotices.hpp"

namespace norvalle {

DesktopTimeNotices::DesktopTimeNotices(Clock& clock, const QString& zoneFile, QDBusConnection bus)
    : watch_(clock, jumps_), zoneFile_(zoneFile, [this] { watch_.zoneMayHaveChanged(); }),
      timedate1_(std::move(bus), [this] { watch_.zoneMayHaveChanged(); }) {}

} // namespace norvalle
