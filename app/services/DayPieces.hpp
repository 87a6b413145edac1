#pragma once

// The store's occurrences as the agenda shows them: whole, or cut into the days they cover.

#include "app/clock/DayBridge.hpp"
#include "app/clock/Instant.hpp"
#include "app/services/AgendaEvent.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/DayEvents.hpp"

#include <string>
#include <vector>

namespace norvalle {

// The occurrence [start, end) of `event` as the agenda shows it, before it is placed on a
// day: its texts cut as shown, its calendar's colour and whether it may be changed. An
// event without an identifier gets a new one.
AgendaEvent agendaEventOf(const StoreEvent& event, const std::vector<StoreCalendar>& calendars,
                          Instant start, Instant end);

// The occurrences as pieces of the days of [from, to) they cover, on the clock of `zone`:
// a piece's minutes run from its start (0 on a day it began before) to its end (1440 on a
// day it goes on after). Occurrences without a start or an end are left out.
EventsByDay cutIntoDays(const std::vector<StoreEvent>& events,
                        const std::vector<StoreCalendar>& calendars, Instant from, Instant to,
                        const DayBridge& zone);

// The identifier of a piece or an occurrence: the start as seconds with a fractional part.
std::string occurrenceStartText(Instant start);

} // namespace norvalle
