/*
 * Builds an Event from the editor's raw values, filling the fields shared by both kinds first and
 * then those of an all-day or a timed event.
 */
#include "core/base/CheckedArithmetic.hpp"
#include "core/calendar/TimeOfDay.hpp"
#include "core/records/Event.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>

namespace norvalle {

Event Event::fromEditor(std::string id, std::string_view title, std::string_view place,
                        std::optional<std::string> note, bool allDay, const EventStart& start,
                        const EventStart& end, std::string timeZone, std::int64_t minimumMinutes) {
    Event event;
    event.id = std::move(id);
    event.title = text::trimmedWhitespaceAndNewlines(title);
    if (std::string trimmedPlace = text::trimmedWhitespaceAndNewlines(place);
        !trimmedPlace.empty()) {
        event.place = std::move(trimmedPlace);
    }
    event.note = std::move(note);
    event.allDay = allDay;
    event.startDate = start.date;
    if (allDay) {
        // Returning here leaves startTime, endTime and tz absent, as isValid demands of an all-day
        // event.
        event.endDate = std::max(end.date, start.date);
        return event;
    }
    const std::int64_t startMinutes = start.absoluteMinutes();
    // Working in absolute minutes lets the end cross midnight: a start at 23:50, an end at 23:40
    // and a minimum of 15 give 00:05 on the next day.
    const EventStart ending = EventStart::fromAbsoluteMinutes(
        std::max(end.absoluteMinutes(), checked::add(startMinutes, minimumMinutes)));
    event.startTime = formatTimeOfDay(start.minutes);
    event.endDate = ending.date;
    event.endTime = formatTimeOfDay(ending.minutes);
    event.tz = std::move(timeZone);
    return event;
}

} // namespace norvalle
