#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Status.hpp"
#include "core/calendar/Urgency.hpp"

#include <optional>

namespace norvalle {

// Urgency from the status, the snooze and the action date: `late` when overdue
// and not snoozed; none without an action date; otherwise by the days from today
// to the action date (`now` up to 0, then `month`, `quarter`, `later`).
std::optional<Urgency> urgencyFor(Status status, bool snoozed,
                                  std::optional<CalendarDate> actionDate, CalendarDate today);

} // namespace norvalle
