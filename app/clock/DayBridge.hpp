#pragma once

// The one bridge between days, wall times and moments in a time zone: every reading of
// a wall time as a moment, and of a moment on the clock, goes through it.

#include "app/clock/Instant.hpp"
#include "app/clock/WallTime.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/LocalDateTime.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class GregorianCalendar;
class TimeZone;
U_NAMESPACE_END

namespace norvalle {

// Days and times of day against moments, in one time zone, through ICU's proleptic
// Gregorian calendar (never the locale's own calendar, which in some regions counts
// years differently). A day stands for the moment of its noon. A wall time inside a
// skipped hour reads as the first moment after the gap (02:30 becomes 03:00), one
// inside a repeated hour as the first of its two moments; the times of calendar files
// read as their format says (instantAsWritten).
class DayBridge {
public:
    // What the clock shows at a moment: the day and the seconds since its start on the
    // clock, 0 ... 86399.
    struct Reading {
        CalendarDate day;
        std::int64_t seconds = 0;
    };

    // A zone by its identifier ("Europe/Paris"); an unknown one is UTC.
    explicit DayBridge(const std::string& zoneId);
    // The zone when ICU knows the identifier; none otherwise (an empty one included).
    // Each identifier is looked up once per process: the calendar files of other
    // programs name their zone on every time.
    static std::optional<DayBridge> known(const std::string& zoneId);
    // The same zone without a copy: the bridge kept for the process, whose readings
    // may be made from any thread; none when ICU does not know the identifier.
    static const DayBridge* shared(const std::string& zoneId);
    // The device's zone (TZ, else the system's).
    static DayBridge deviceZone();

    DayBridge(const DayBridge& other);
    DayBridge& operator=(const DayBridge& other);
    ~DayBridge();

    // The hour and minute on the clock at that moment; seconds are dropped.
    WallTime wallTime(Instant moment) const;
    // The day and the second of the day on the clock at that moment; the day is
    // 1970-01-01 when it lies outside what a CalendarDate holds.
    Reading read(Instant moment) const;
    // The moment at that time of day on the day of `day`. A time outside
    // 00:00 ... 23:59 gives `day` unchanged.
    Instant moment(WallTime time, Instant day) const;
    // The moment the clock shows hour:minute:second on `day`. Values past their range
    // run on (25:00 is 01:00 of the next day).
    Instant instant(CalendarDate day, std::int64_t hour, std::int64_t minute,
                    std::int64_t second = 0) const;
    // The moment the clock shows that minute of that day.
    Instant instant(const LocalDateTime& wallTime) const;
    // The moment a calendar file means by the wall time hour:minute:second on `day`, as
    // RFC 5545 (3.3.5) reads it: as instant() does, but a time inside a skipped hour
    // reads with the offset before the gap, moved on by the gap's length (02:30 becomes
    // 03:30).
    Instant instantAsWritten(CalendarDate day, std::int64_t hour, std::int64_t minute,
                             std::int64_t second) const;
    // The first moment of the day (01:00 where midnight is skipped).
    Instant startOfDay(CalendarDate day) const;
    // Whole calendar days later (or earlier), at the same time on the clock, read as
    // instant() reads it: a time skipped on the new day reads forward, one repeated
    // on it is the first of its two moments. No days give the moment unchanged.
    Instant addingDays(Instant moment, std::int64_t days) const;
    // The civil day of the moment; 1970-01-01 when it lies outside what a
    // CalendarDate holds.
    CalendarDate day(Instant moment) const;
    // The moment at 12:00 of the day.
    Instant noon(CalendarDate day) const;

    std::string zoneId() const;

private:
    explicit DayBridge(std::unique_ptr<icu::TimeZone> zone);
    static DayBridge orUtc(std::optional<DayBridge> bridge);
    std::unique_ptr<icu::GregorianCalendar> calendar() const;
    std::unique_ptr<icu::GregorianCalendar> calendarAt(Instant moment) const;
    // The moment of a wall time read by `calendar`, with its options for skipped and
    // repeated times.
    static Instant instantIn(icu::GregorianCalendar& calendar, CalendarDate day, std::int64_t hour,
                             std::int64_t minute, std::int64_t second);

    std::unique_ptr<icu::TimeZone> zone_;
    // Made once and copied for each reading: making a calendar looks up locale data,
    // copying one does not.
    std::unique_ptr<icu::GregorianCalendar> prototype_;
};

} // namespace norvalle
