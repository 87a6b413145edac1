#pragma once

#include "core/calendar/Status.hpp"

#include <unordered_set>

// The engine's fixed status sets, built once on first use.
namespace norvalle::Engine {

// Statuses that carry an appointment: {booked}.
const std::unordered_set<Status>& appointmentStatuses();
// Statuses that may take a booking: {toBook, toDo, overdue, scheduled}.
const std::unordered_set<Status>& bookableStatuses();
// Statuses that may take a bookmark: {scheduled, toBook, toDo, overdue, booked}.
const std::unordered_set<Status>& bookmarkableStatuses();
// Statuses of a cycle still to be done, the ones that allow a skip:
// {scheduled, toBook, toDo, overdue}.
const std::unordered_set<Status>& openStatuses();
// Statuses in which a snooze applies: {toBook, toDo, overdue}.
const std::unordered_set<Status>& snoozableStatuses();

} // namespace norvalle::Engine
