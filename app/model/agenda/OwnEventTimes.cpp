/*
 * Turns the dates and times of own events into instants, and instants back into days and minutes.
 * Only a timed event's span may use another zone; days and minutes are read in the device's.
 */
#include "app/model/agenda/OwnEventTimes.hpp"

#include "app/clock/WallTime.hpp"

#include <utility>

namespace norvalle {
namespace {

// Noon picks the day, and the wall time then sets the moment within it.
Instant at(const DayBridge& calendar, CalendarDate day, const std::optional<std::string>& time) {
    const WallTime wall = WallTime::read(time).value_or(WallTime{0});
    return calendar.moment(wall, calendar.noon(day));
}

} // namespace

OwnEventTimes::OwnEventTimes(DayBridge device) : device_(std::move(device)) {}

OwnEventTimes::Span OwnEventTimes::spanOf(const Event& event) const {
    if (event.allDay)
        return {startOfDay(event.startDate), startOfDay(event.endDate.addingDays(1))};
    // For a 09:00 event in a zone one hour ahead of the device, `minuteOf` gives 480, which is
    // 08:00.
    const DayBridge calendar = DayBridge::known(event.tz.value_or("")).value_or(device_);
    return {at(calendar, event.startDate, event.startTime),
            at(calendar, event.endDate, event.endTime)};
}

Instant OwnEventTimes::startOfDay(CalendarDate day) const {
    return device_.startOfDay(day);
}

CalendarDate OwnEventTimes::dayOf(Instant instant) const {
    return device_.day(instant);
}

std::int64_t OwnEventTimes::minuteOf(Instant instant) const {
    return device_.wallTime(instant).minutes;
}

} // namespace norvalle
