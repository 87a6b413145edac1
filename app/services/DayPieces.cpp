// The store's occurrences cut into the days they cover.
#include "app/services/DayPieces.hpp"

#include "app/services/NewUuid.hpp"
#include "app/services/ShownText.hpp"
#include "core/calendar/EngineConfig.hpp"

#include <algorithm>
#include <map>

namespace norvalle {

using std::chrono::seconds;

AgendaEvent agendaEventOf(const StoreEvent& event, const std::vector<StoreCalendar>& calendars,
                          Instant start, Instant end) {
    AgendaEvent result;
    result.title = shownText(event.title);
    result.isAllDay = event.isAllDay;
    result.eventIdentifier = event.eventIdentifier ? *event.eventIdentifier : newUuid();
    if (event.externalId && !event.externalId->empty())
        result.externalId = event.externalId;
    result.occurrenceStart = start;
    result.occurrenceEnd = end;
    if (event.location)
        result.location = shownText(*event.location);
    result.isRecurring = event.hasRecurrenceRules;
    result.status = event.status;
    // Without a calendar, or with one that is not in `calendars`, the colour, the calendar
    // identifier and both flags keep their defaults.
    if (event.calendarId) {
        auto found = std::find_if(calendars.begin(), calendars.end(),
                                  [&](auto& calendar) { return calendar.id == *event.calendarId; });
        if (found != calendars.end()) {
            result.calendarColor = found->color;
            result.calendarId = found->id;
            // At most one of the two flags holds: in a calendar that allows changes isUnchangeable
            // decides which, and in one that does not both are false.
            result.isEditable = found->allowsModifications && !event.isUnchangeable;
            result.isInDamagedFile = found->allowsModifications && event.isUnchangeable;
        }
    }
    return result;
}

EventsByDay cutIntoDays(const std::vector<StoreEvent>& events,
                        const std::vector<StoreCalendar>& calendars, Instant from, Instant to,
                        const DayBridge& zone) {
    std::map<CalendarDate, std::vector<AgendaEvent>> pieces;
    const CalendarDate rangeFirstDay = zone.day(from);
    // `to` is outside the range, so its last day is that of the second before: a range that ends
    // at midnight does not take in the day that begins there.
    const CalendarDate rangeLastDay = zone.day(to - seconds{1});
    for (auto& event : events) {
        if (!event.start || !event.end)
            continue;
        auto piece = agendaEventOf(event, calendars, *event.start, *event.end);
        // An occurrence that starts before the range (or ends after it) has its start's
        // (or end's) day outside it: only the days of the range are read.
        const bool startsInRange = *event.start >= from;
        const bool endsInRange = *event.end <= to;
        auto firstDay = startsInRange ? zone.day(*event.start) : rangeFirstDay;
        // The end is exclusive too: 22:00 on Monday to 00:00 on Tuesday gives Monday alone, with
        // start 1320 and end 0, which coveredEnd reads as running to midnight.
        auto lastDay = endsInRange ? zone.day(*event.end - seconds{1}) : rangeLastDay;
        // The pieces of one occurrence share this beginning and differ by the day added to it; the
        // start keeps the occurrences of a repeating event apart.
        const std::string idStart =
            piece.eventIdentifier + "-" + occurrenceStartText(*event.start) + "-";
        for (auto day = firstDay; day <= lastDay; day = day.addingDays(1)) {
            piece.day = day;
            piece.id = idStart + day.description();
            // Monday 22:00 to Wednesday 06:00 gives 1320 to 1440, 0 to 1440 and 0 to 360. If the
            // range begins on Tuesday, the first piece is left out and Tuesday still starts at 0.
            piece.start =
                startsInRange && day == firstDay ? zone.wallTime(*event.start).minutes : 0;
            piece.end = endsInRange && day == lastDay ? zone.wallTime(*event.end).minutes
                                                      : EngineConfig::minutesPerDay;
            // The last day takes the piece itself.
            if (day == lastDay)
                pieces[day].push_back(std::move(piece));
            else
                pieces[day].push_back(piece);
        }
    }
    EventsByDay result;
    // The days come in ascending order, so the end is the right hint for each, and each day's
    // vector is moved whole into its shared list.
    for (auto& [day, dayPieces] : pieces)
        result.emplace_hint(result.end(), day, std::move(dayPieces));
    return result;
}

// The fraction is the fixed text ".0". The piece identifiers contain this text, so a change of its
// form changes them all.
std::string occurrenceStartText(Instant start) {
    return std::to_string(secondsOf(start)) + ".0";
}

} // namespace norvalle
