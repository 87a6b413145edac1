/*
 * Reads the system's time and zone, and turns a wall time into the instant it names in the zone
 * read at that call.
 */
#include "app/services/NotificationClock.hpp"

#include <QDateTime>
#include <chrono>

namespace norvalle {

NotificationClock NotificationClock::system() {
    return {
        .now =
            [] {
                return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
            },
        .zone = [] { return QTimeZone::systemTimeZone(); },
    };
}

Instant NotificationClock::instant(const LocalDateTime& wallTime) const {
    QDate day(static_cast<int>(wallTime.date.year()), static_cast<int>(wallTime.date.month()),
              static_cast<int>(wallTime.date.day()));
    // The minutes count from midnight: 570 gives hour 9 and minute 30.
    QTime time(static_cast<int>(wallTime.minutes / 60), static_cast<int>(wallTime.minutes % 60));
    return instantFromSeconds(QDateTime(day, time, zone()).toSecsSinceEpoch());
}

} // namespace norvalle
