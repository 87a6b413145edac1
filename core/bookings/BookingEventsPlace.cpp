/*
 * Puts an event on another day and time while keeping its length. Days and minutes are joined into
 * one running count, so adding a length across midnight needs no special case, and the sum is
 * split again afterwards. Without a readable time the event becomes whole-day and its span is kept
 * in days.
 */
#include "core/base/CheckedArithmetic.hpp"
#include "core/bookings/BookingEvents.hpp"
#include "core/calendar/EngineConfig.hpp"
#include "core/calendar/TimeOfDay.hpp"

namespace norvalle::BookingEvents {

namespace {

std::int64_t minuteCount(CalendarDate date, std::int64_t minutes) {
    return date.dayNumber * EngineConfig::minutesPerDay + minutes;
}

// Floor division, so a count before 1970 still splits into a day and a minute.
CalendarDate dayOf(std::int64_t count) {
    // Division truncates towards zero: with 1440 minutes a day, -1 gives 0 with remainder -1, so
    // the day is lowered to -1.
    std::int64_t days = count / EngineConfig::minutesPerDay;
    if (count % EngineConfig::minutesPerDay < 0) {
        --days;
    }
    return CalendarDate{days};
}

std::int64_t lengthOf(const Event& event, const Timing& timing) {
    std::optional<std::int64_t> start =
        event.startTime ? parseTimeOfDay(*event.startTime) : std::nullopt;
    std::optional<std::int64_t> end = event.endTime ? parseTimeOfDay(*event.endTime) : std::nullopt;
    if (event.allDay || !start || !end) {
        return timing.durationMinutes;
    }
    std::int64_t length = minuteCount(event.endDate, *end) - minuteCount(event.startDate, *start);
    // An end at or before the start gives length 0, not the timing's length.
    return length < 1 ? 0 : length;
}

} // namespace

Event place(const Event& event, CalendarDate day, const std::optional<std::string>& time,
            const Timing& timing, const std::string& timeZone) {
    Event placed = event;
    std::optional<std::int64_t> minutes = time ? parseTimeOfDay(*time) : std::nullopt;
    if (minutes) {
        // 23:30 plus 60 minutes is 1410 + 60 = 1470, which splits into the next day and minute 30,
        // so 00:30.
        std::int64_t end = checked::add(minuteCount(day, *minutes), lengthOf(event, timing));
        std::int64_t endMinutes = end - dayOf(end).dayNumber * EngineConfig::minutesPerDay;
        placed.allDay = false;
        placed.startDate = day;
        placed.startTime = formatTimeOfDay(*minutes);
        placed.endDate = dayOf(end);
        placed.endTime = formatTimeOfDay(endMinutes);
        placed.tz = event.tz ? event.tz : timeZone;
        return placed;
    }
    // A whole-day event from 3 to 5 May moved to 10 May ends on 12 May; a timed one shrinks to the
    // single day.
    std::int64_t span = event.allDay ? event.endDate.daysSince(event.startDate) : 0;
    placed.allDay = true;
    placed.startDate = day;
    placed.startTime.reset();
    placed.endDate = day.addingDays(span);
    placed.endTime.reset();
    placed.tz.reset();
    return placed;
}

} // namespace norvalle::BookingEvents
