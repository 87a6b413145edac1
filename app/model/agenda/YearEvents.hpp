#pragma once

#include "app/model/agenda/AgendaPeriod.hpp"
#include "app/model/agenda/OwnEventTimes.hpp"
#include "app/services/AgendaEvent.hpp"
#include "core/records/Event.hpp"
#include "core/records/OccurrenceRecord.hpp"
#include "core/records/Stamped.hpp"

#include <set>
#include <string>
#include <vector>

namespace norvalle {

// A long event of the year frieze, with the first and last day it covers there.
struct YearEvent {
    CalendarDate first;
    CalendarDate last;
    AgendaEvent event;

    const std::string& id() const { return event.id; }
    bool operator==(const YearEvent&) const = default;
};

// The year frieze's events: the calendar events and own events of the window that
// cover more than one day (whole-day events of two days or more, timed events of 24
// hours or more) and stand for none of the user's things. The occurrences of one series
// that overlap or follow one another are one event across the days they cover, the first
// of them standing for the rest.
struct YearEventSources {
    // The calendar events of the window's instants, hidden calendars left out.
    std::vector<AgendaEvent> calendarEvents;
    const StampedMap<Event>& ownEvents;
    const StampedMap<OccurrenceRecord>& occurrences;
    // Calendar events tied to the user's things (the derived agenda data's).
    const std::set<std::string>& linkedIds;
    const std::set<std::string>& linkedUids;
};

std::vector<YearEvent> yearEvents(YearEventSources sources, AgendaPeriod::YearWindow window,
                                  const OwnEventTimes& times);

} // namespace norvalle
