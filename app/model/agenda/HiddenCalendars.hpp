#pragma once

#include "app/model/agenda/OwnAgendaEvents.hpp"
#include "app/services/CalendarAccount.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

// The calendars whose events the agenda leaves out.
namespace norvalle::HiddenCalendars {

// The hidden calendars, plus every calendar of each hidden account, less the main
// agenda calendar: the main agenda is never hidden.
std::set<std::string> ids(const std::set<std::string>& hiddenCalendars,
                          const std::set<std::string>& hiddenSources,
                          const std::vector<CalendarAccount>& accounts,
                          const std::optional<std::string>& mainCalendarId);

// Each day's events without those of the hidden calendars, in order; a day keeps its
// entry even when nothing is left of it.
void drop(OwnAgendaEvents::EventsByDay& shown, const std::set<std::string>& hidden);

} // namespace norvalle::HiddenCalendars
