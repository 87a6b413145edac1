#pragma once

// What every follow-up of a calendar edit shares: its toasts and its action step.

#include "app/model/calendar/CalendarContext.hpp"

#include <optional>
#include <string>

namespace norvalle {

// `timedKey` with the title, the day's short text and the time when the time reads,
// else `dayKey` with the title and the day; button undo.
void showMomentToast(CalendarContext& context, const char* timedKey, const char* dayKey,
                     const std::string& title, CalendarDate day,
                     const std::optional<std::string>& time);

// "toast.removedFromAgenda" with the title; button undo.
void showRemovedToast(CalendarContext& context, const std::string& title);

// The thing of that identifier in the state; null when it is gone.
const Tracker* trackerIn(const GlobalState& state, const std::string& trackerId);

// Runs performAction with followsCalendar set and tells whether the thing's
// occurrences changed: an accepted action that leaves them as they were did nothing.
bool performFollowed(CalendarContext& context, const Action& action, const std::string& trackerId,
                     const std::optional<BookingEvents::Moment>& shownAt = std::nullopt,
                     const std::optional<std::string>& eventId = std::nullopt);

} // namespace norvalle
