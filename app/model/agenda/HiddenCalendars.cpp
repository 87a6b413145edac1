/*
 * Gathers the ids of the calendars to leave out and filters the agenda's days by such a set.
 */
#include "app/model/agenda/HiddenCalendars.hpp"

#include <algorithm>

namespace norvalle::HiddenCalendars {

std::set<std::string> ids(const std::set<std::string>& hiddenCalendars,
                          const std::set<std::string>& hiddenSources,
                          const std::vector<CalendarAccount>& accounts,
                          const std::optional<std::string>& mainCalendarId) {
    std::set<std::string> hidden = hiddenCalendars;
    if (!hiddenSources.empty())
        for (const CalendarAccount& account : accounts)
            if (hiddenSources.contains(account.id))
                for (const CalendarAccount::Item& calendar : account.calendars)
                    hidden.insert(calendar.id);
    // Erased last, so the main calendar stays shown whether it was hidden by itself or through its
    // account: {a} plus an account holding {b, main} gives {a, b}.
    if (mainCalendarId)
        hidden.erase(*mainCalendarId);
    return hidden;
}

void drop(OwnAgendaEvents::EventsByDay& shown, const std::set<std::string>& hidden) {
    // No event can match an empty set, so the walk over the days is spared.
    if (hidden.empty())
        return;
    for (auto& [day, events] : shown)
        events.eraseIf([&](const AgendaEvent& event) { return hidden.contains(event.calendarId); });
}

} // namespace norvalle::HiddenCalendars
