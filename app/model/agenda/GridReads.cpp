/*
 * Turns a day's events, or the weekly demo entries, into the blocks the week grid draws, and
 * answers two questions about events: whether the own ones all belong to occurrences, and which
 * one of a day is linked. Both forms of calendarBlocks build their blocks through gridEventAt, so
 * masking and sharing work alike in them. The functions keep no state between calls, and the lists
 * they return follow the order of their input.
 */
#include "app/model/agenda/GridReads.hpp"

#include "app/model/agenda/AgendaPeriod.hpp"
#include "app/model/agenda/OwnAgendaEvents.hpp"

#include <string_view>

namespace norvalle::GridReads {
namespace {

// Masking replaces only the block's own title; the event shared as its source is left as it is.
GridEvent gridEventAt(const DayEvents& dayEvents, std::size_t index,
                      const std::optional<std::string>& maskedTitle) {
    const AgendaEvent& event = dayEvents[index];
    return {event.id,
            maskedTitle ? *maskedTitle : event.title,
            WallTime{event.start},
            WallTime{event.end},
            event.calendarColor,
            dayEvents.share(index)};
}

} // namespace

bool hasOnlyThingEvents(const GlobalState& state) {
    // The own events are few beside the occurrences: each occurrence strikes off the
    // events it names, with no copy of the occurrences' ids.
    std::set<std::string_view> unnamed;
    // The set holds views of the map's keys, which stay in place because the state is not changed
    // here.
    for (const auto& [id, record] : state.events)
        unnamed.insert(id);
    // The walk stops once nothing is left to strike off; without own events the set starts empty
    // and no occurrence is visited.
    for (auto each = state.occurrences.begin(); each != state.occurrences.end() && !unnamed.empty();
         ++each) {
        const Occurrence& occurrence = each->second.value.occurrence;
        // An event is struck off by an occurrence with its very id or by one whose eventId names
        // it. With events a and b and a single occurrence naming a, b remains and the result is
        // false.
        unnamed.erase(occurrence.id);
        if (occurrence.eventId)
            unnamed.erase(*occurrence.eventId);
    }
    return unnamed.empty();
}

std::vector<GridEvent> demoBlocks(const std::vector<WeeklyEvent>& weeklyAgenda, CalendarDate day) {
    // The count starts at 0 for Monday, so Monday becomes 1 and Sunday 7, the numbering the weekly
    // entries are compared in.
    const std::int64_t weekday = AgendaPeriod::daysSinceMonday(day) + 1; // [1, 7]
    std::vector<GridEvent> blocks;
    for (const WeeklyEvent& event : weeklyAgenda)
        if (event.weekday == weekday)
            blocks.push_back({"demo-" + day.description() + "-" + event.title, event.title,
                              event.start, event.end, std::nullopt, nullptr});
    return blocks;
}

std::vector<GridEvent> calendarBlocks(const DayEvents& dayEvents,
                                      const std::optional<std::string>& maskedTitle) {
    std::vector<GridEvent> blocks;
    blocks.reserve(dayEvents.size());
    for (std::size_t index = 0; index < dayEvents.size(); ++index)
        if (!dayEvents[index].isAllDay)
            blocks.push_back(gridEventAt(dayEvents, index, maskedTitle));
    return blocks;
}

// Each place must be an index into the day's list. Whole-day events are not filtered out here, so
// the caller leaves them out of the places.
std::vector<GridEvent> calendarBlocks(const DayEvents& dayEvents,
                                      const std::vector<std::size_t>& places,
                                      const std::optional<std::string>& maskedTitle) {
    std::vector<GridEvent> blocks;
    blocks.reserve(places.size());
    for (const std::size_t place : places)
        blocks.push_back(gridEventAt(dayEvents, place, maskedTitle));
    return blocks;
}

std::vector<AgendaEvent> wholeDay(const std::vector<AgendaEvent>& dayEvents) {
    std::vector<AgendaEvent> events;
    for (const AgendaEvent& event : dayEvents)
        if (event.isAllDay)
            events.push_back(event);
    return events;
}

std::optional<AgendaEvent> linkedEvent(const std::vector<AgendaEvent>& dayEvents,
                                       const std::set<std::string>& ids,
                                       const std::set<std::string>& uids) {
    for (const AgendaEvent& event : dayEvents) {
        // These are passed over before any identifier is tested, so a linked id on one of them
        // does not end the search.
        if (event.isAllDay || event.calendarId == OwnAgendaEvents::calendarId)
            continue;
        // An event without an external identifier can match by its event identifier alone.
        if (ids.contains(event.eventIdentifier) ||
            (event.externalId && uids.contains(*event.externalId)))
            return event;
    }
    return std::nullopt;
}

} // namespace norvalle::GridReads
