#pragma once

#include "app/model/agenda/GridEvent.hpp"
#include "app/presentation/WeeklyEvent.hpp"
#include "app/services/DayEvents.hpp"
#include "core/records/GlobalState.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

// What the week grid draws of a day's events, and when it draws the demo agenda.
namespace norvalle::GridReads {

// Whether the user has no own event that is not some occurrence's booking event (none
// at all counts too): without calendar access the grid then shows the demo agenda.
bool hasOnlyThingEvents(const GlobalState& state);

// The demo agenda's blocks of the day: the entries of its weekday, in order, each
// "demo-<day>-<title>" with its own title.
std::vector<GridEvent> demoBlocks(const std::vector<WeeklyEvent>& weeklyAgenda, CalendarDate day);

// The timed events of the day as blocks, in order, each sharing its event with the day's
// list; titles read `maskedTitle` when set.
std::vector<GridEvent> calendarBlocks(const DayEvents& dayEvents,
                                      const std::optional<std::string>& maskedTitle);
// As calendarBlocks, of the events at `places` of the day's list only.
std::vector<GridEvent> calendarBlocks(const DayEvents& dayEvents,
                                      const std::vector<std::size_t>& places,
                                      const std::optional<std::string>& maskedTitle);

// The whole-day events of the day, in order.
std::vector<AgendaEvent> wholeDay(const std::vector<AgendaEvent>& dayEvents);

// The first timed event of the day's visible events, outside the own agenda, that is
// one of the linked identifiers or whose external identifier is a linked uid.
std::optional<AgendaEvent> linkedEvent(const std::vector<AgendaEvent>& dayEvents,
                                       const std::set<std::string>& ids,
                                       const std::set<std::string>& uids);

} // namespace norvalle::GridReads
