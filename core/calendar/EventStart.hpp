#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <vector>

namespace norvalle {

// A day and a time of day (minutes after midnight) where an event starts or ends.
struct EventStart {
    CalendarDate date;
    std::int64_t minutes = 0;

    // Where a new event starts: on the shown period's first day (the 1st of the
    // month in the month view) at defaultStart when the agenda shows another
    // period than today's; otherwise today at the next full hour, not before the
    // start hour, or tomorrow at defaultStart when that hour is not before the end
    // hour. `days` are the days the agenda shows (none in the year view).
    static EventStart forNewEvent(CalendarDate today, std::int64_t nowMinutes,
                                  std::int64_t startHour, std::int64_t endHour,
                                  const std::vector<CalendarDate>& days, bool isMonth,
                                  std::int64_t defaultStart);

    // The end of an event from start to end whose start moves to newStart, keeping
    // its length; an end before the start counts as length 0. The minutes of the
    // result lie within 0…1439.
    static EventStart endKeepingLength(const EventStart& start, const EventStart& end,
                                       const EventStart& newStart);

    // Day number × 1440 + minutes.
    std::int64_t absoluteMinutes() const;
    // The day and time of an absolute minute count, the time within 0…1439.
    static EventStart fromAbsoluteMinutes(std::int64_t minutes);

    bool operator==(const EventStart&) const = default;
};

constexpr auto jsonMembersOf(std::type_identity<EventStart>) {
    return std::tuple{
        jsonMember("date", &EventStart::date),
        jsonMember("minutes", &EventStart::minutes),
    };
}

JSONValue toJSON(const EventStart& start);
EventStart fromJSON(const JSONValue& json, std::type_identity<EventStart>);

} // namespace norvalle
