#pragma once

#include "app/clock/Instant.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <QTimeZone>
#include <cstdint>

namespace norvalle {

// Days and wall times of instants in one time zone (the device's, unless a test
// names another).
class LocalCalendar {
public:
    explicit LocalCalendar(QTimeZone zone = QTimeZone::systemTimeZone()) : zone_(std::move(zone)) {}

    const QTimeZone& zone() const { return zone_; }

    CalendarDate day(Instant instant) const;
    // Hour × 60 + minute on the clock.
    std::int64_t wallTime(Instant instant) const;
    Instant startOfDay(CalendarDate day) const;
    // The start of the day that holds noon of `day`.
    Instant startOfDayHoldingNoon(CalendarDate day) const;
    // Whole calendar days later (or earlier), keeping the clock time where it exists.
    Instant addingDays(Instant instant, std::int64_t days) const;
    Instant instant(CalendarDate day, std::int64_t hour, std::int64_t minute,
                    std::int64_t second) const;

private:
    QTimeZone zone_;
};

} // namespace norvalle
