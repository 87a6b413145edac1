#pragma once

#include "app/model/agenda/OwnEventTimes.hpp"
#include "app/services/DayEvents.hpp"
#include "core/bookings/CopyPassRecords.hpp"
#include "core/records/Event.hpp"
#include "core/records/Stamped.hpp"

#include <map>
#include <vector>

// The user's own events (the application's own agenda) as the agenda shows them
// beside the system calendars' events.
namespace norvalle::OwnAgendaEvents {

// The calendar identifier of the application's own agenda.
inline constexpr const char* calendarId = "norvalle";

// Events by day, as the agenda keeps the events of the days it shows.
using norvalle::EventsByDay;

// The piece of an own event on one of its days: from its start minute on its first
// day (else 0) to its end minute on its last day, the day of (end - 1 s) (else 1440).
AgendaEvent piece(const Event& event, const OwnEventTimes::Span& span, CalendarDate day,
                  const OwnEventTimes& times);
// The whole own event, as the year frieze lists it.
AgendaEvent whole(const Event& event, const OwnEventTimes::Span& span, const OwnEventTimes& times);

// Appends to `shown` (the calendar events of `days`) the pieces of the own events that
// overlap those days, each day's pieces after its calendar events, in the events'
// order. An own event whose copy is among the calendar events (by the copy link's
// local identifier or by its copy uid) is not added a second time; a copy left behind by
// a move or a removal of its own event (not written to its calendar yet, or let go) is
// dropped from `shown`, its own event shown where it stands. Only the days that get a
// piece or lose such a copy are changed.
void add(EventsByDay& shown, const std::vector<CalendarDate>& days, const StampedMap<Event>& events,
         const CopyPass::Links& copyLinks, const OwnEventTimes& times);

} // namespace norvalle::OwnAgendaEvents
