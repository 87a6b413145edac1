/*
 * Converts between instants and the days and clock times of one zone by way of QDateTime, so that
 * Qt applies the zone's rules, including days that are not 24 hours long.
 */
#include "app/services/LocalCalendar.hpp"

#include <QDateTime>

namespace norvalle {

namespace {

QDate qDate(CalendarDate day) {
    return QDate(int(day.year()), int(day.month()), int(day.day()));
}

CalendarDate calendarDate(QDate date) {
    return CalendarDate::unchecked(date.year(), date.month(), date.day());
}

} // namespace

CalendarDate LocalCalendar::day(Instant instant) const {
    return calendarDate(QDateTime::fromSecsSinceEpoch(secondsOf(instant), zone_).date());
}

// What the clock shows, not the time elapsed since midnight: 14:30 gives 870 even on a day when
// the clocks changed.
std::int64_t LocalCalendar::wallTime(Instant instant) const {
    auto time = QDateTime::fromSecsSinceEpoch(secondsOf(instant), zone_).time();
    return time.hour() * 60 + time.minute();
}

// Qt gives the first moment the day has, which is later than 00:00 where a clock change skips
// midnight.
Instant LocalCalendar::startOfDay(CalendarDate day) const {
    return instantFromSeconds(qDate(day).startOfDay(zone_).toSecsSinceEpoch());
}

// The date is read back from noon instead of being taken from `day`; where that noon exists, the
// result equals startOfDay(day).
Instant LocalCalendar::startOfDayHoldingNoon(CalendarDate day) const {
    auto noon = QDateTime(qDate(day), QTime(12, 0), zone_);
    return instantFromSeconds(noon.date().startOfDay(zone_).toSecsSinceEpoch());
}

// Adding one day to 09:00 gives 09:00 again, 23 hours later when the clocks go forward in between.
Instant LocalCalendar::addingDays(Instant instant, std::int64_t days) const {
    auto moved = QDateTime::fromSecsSinceEpoch(secondsOf(instant), zone_).addDays(days);
    return instantFromSeconds(moved.toSecsSinceEpoch());
}

// QTime holds hours 0 to 23 and minutes and seconds 0 to 59, so the end of a day cannot be passed
// as hour 24.
Instant LocalCalendar::instant(CalendarDate day, std::int64_t hour, std::int64_t minute,
                               std::int64_t second) const {
    auto at = QDateTime(qDate(day), QTime(int(hour), int(minute), int(second)), zone_);
    return instantFromSeconds(at.toSecsSinceEpoch());
}

} // namespace norvalle
