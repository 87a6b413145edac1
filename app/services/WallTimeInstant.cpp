// Wall times read in a time zone through Qt's zone rules.
#include "app/services/WallTimeInstant.hpp"

#include <QDateTime>

namespace norvalle {

Instant instantOfWallTime(const LocalDateTime& wallTime, const QTimeZone& zone) {
    QDate day(static_cast<int>(wallTime.date.year()), static_cast<int>(wallTime.date.month()),
              static_cast<int>(wallTime.date.day()));
    QTime time(static_cast<int>(wallTime.minutes / 60), static_cast<int>(wallTime.minutes % 60));
    return instantFromSeconds(QDateTime(day, time, zone).toSecsSinceEpoch());
}

} // namespace norvalle
