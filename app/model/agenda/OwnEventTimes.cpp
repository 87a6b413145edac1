#include "app/model/agenda/OwnEventTimes.hpp"

#include "app/clock/WallTime.hpp"

#include <memory>
#include <unicode/timezone.h>

namespace norvalle {
namespace {

bool isKnownZone(const std::string& zoneId) {
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
    return zone && *zone != icu::TimeZone::getUnknown();
}

Instant at(const DayBridge& calendar, CalendarDate day, const std::optional<std::string>& time) {
    const WallTime wall = WallTime::read(time).value_or(WallTime{0});
    return calendar.moment(wall, calendar.noon(day));
}

} // namespace

OwnEventTimes::OwnEventTimes(const std::string& deviceZone) : device_(deviceZone) {}

OwnEventTimes::Span OwnEventTimes::spanOf(const Event& event) const {
    if (event.allDay)
        return {startOfDay(event.startDate), startOfDay(event.endDate.addingDays(1))};
    const bool ownZone = event.tz && isKnownZone(*event.tz);
    const DayBridge calendar = ownZone ? DayBridge(*event.tz) : device_;
    return {at(calendar, event.startDate, event.startTime),
            at(calendar, event.endDate, event.endTime)};
}

Instant OwnEventTimes::startOfDay(CalendarDate day) const {
    return device_.moment(WallTime{0}, device_.noon(day));
}

CalendarDate OwnEventTimes::dayOf(Instant instant) const {
    return device_.day(instant);
}

std::int64_t OwnEventTimes::minuteOf(Instant instant) const {
    return device_.wallTime(instant).minutes;
}

} // namespace norvalle
