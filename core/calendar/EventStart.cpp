/*
 * Chooses where a new event starts and shifts an event's end along with its start. Day and minutes
 * are joined into one count of minutes and split again afterwards, so lengths carry across
 * midnight without special cases.
 */
#include "core/calendar/EventStart.hpp"

#include "core/base/CheckedArithmetic.hpp"
#include "core/calendar/EngineConfig.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// The list must not be empty, which forNewEvent checks first. A month view may open with days of
// the previous month, so the first day numbered 1 is preferred.
CalendarDate firstShownDay(const std::vector<CalendarDate>& days, bool isMonth) {
    if (isMonth) {
        const auto first = std::find_if(days.begin(), days.end(),
                                        [](const CalendarDate& day) { return day.day() == 1; });
        if (first != days.end()) {
            return *first;
        }
    }
    return days.front();
}

} // namespace

EventStart EventStart::forNewEvent(CalendarDate today, std::int64_t nowMinutes,
                                   std::int64_t startHour, std::int64_t endHour,
                                   const std::vector<CalendarDate>& days, bool isMonth,
                                   std::int64_t defaultStart) {
    if (!days.empty() && std::find(days.begin(), days.end(), today) == days.end()) {
        return {firstShownDay(days, isMonth), defaultStart};
    }
    // Moves on even from a full hour: at 14:00 the result is 15:00.
    const std::int64_t nextHour = (nowMinutes / 60 + 1) * 60;
    // An hour equal to the end of the grid is too late: with endHour 18, a new event at 17:05 goes
    // to tomorrow.
    if (nextHour < endHour * 60) {
        return {today, std::max(nextHour, startHour * 60)};
    }
    return {today.addingDays(1), defaultStart};
}

EventStart EventStart::endKeepingLength(const EventStart& start, const EventStart& end,
                                        const EventStart& newStart) {
    // An end before its start counts as length 0.
    const std::int64_t length = std::max<std::int64_t>(
        0, checked::subtract(end.absoluteMinutes(), start.absoluteMinutes()));
    return fromAbsoluteMinutes(checked::add(newStart.absoluteMinutes(), length));
}

std::int64_t EventStart::absoluteMinutes() const {
    return checked::add(checked::clampDayNumber(date.dayNumber) * EngineConfig::minutesPerDay,
                        minutes);
}

EventStart EventStart::fromAbsoluteMinutes(std::int64_t minutes) {
    // Flooring keeps the minutes within the day for negative counts: -30 gives day -1 and minute
    // 1410.
    const std::int64_t day = checked::floorDivide(minutes, EngineConfig::minutesPerDay);
    return {CalendarDate{day}, minutes - day * EngineConfig::minutesPerDay};
}

JSONValue toJSON(const EventStart& start) {
    return jsonObjectOf(start);
}

EventStart fromJSON(const JSONValue& json, std::type_identity<EventStart>) {
    return jsonRecordOf<EventStart>(json);
}

} // namespace norvalle
