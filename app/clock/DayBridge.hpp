#pragma once

#include "app/clock/Instant.hpp"
#include "app/clock/WallTime.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <memory>
#include <string>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class GregorianCalendar;
class TimeZone;
U_NAMESPACE_END

namespace norvalle {

// The one bridge between the core's days and times of day and moments, in one time
// zone, through ICU's proleptic Gregorian calendar (never the locale's own calendar,
// which in some regions counts years differently). A day stands for the moment of its
// noon. A wall time inside a skipped hour reads as the first moment after the gap
// (02:30 becomes 03:00), one inside a repeated hour as the first of its two moments.
class DayBridge {
public:
    // A zone by its identifier ("Europe/Paris"); an unknown one is UTC.
    explicit DayBridge(const std::string& zoneId);
    // The device's zone (TZ, else the system's).
    static DayBridge deviceZone();

    DayBridge(const DayBridge& other);
    DayBridge& operator=(const DayBridge& other);
    ~DayBridge();

    // The hour and minute on the clock at that moment; seconds are dropped.
    WallTime wallTime(Instant moment) const;
    // The moment at that time of day on the day of `day`. A time outside
    // 00:00 ... 23:59 gives `day` unchanged.
    Instant moment(WallTime time, Instant day) const;
    // The civil day of the moment; 1970-01-01 when it lies outside what a
    // CalendarDate holds.
    CalendarDate day(Instant moment) const;
    // The moment at 12:00 of the day.
    Instant noon(CalendarDate day) const;

    std::string zoneId() const;

private:
    std::unique_ptr<icu::GregorianCalendar> calendar() const;

    std::unique_ptr<icu::TimeZone> zone_;
};

} // namespace norvalle
