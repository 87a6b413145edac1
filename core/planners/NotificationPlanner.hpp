#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/planners/NotificationInput.hpp"
#include "core/planners/NotificationRequest.hpp"
#include "core/planners/NotificationSettings.hpp"
#include "core/planners/NotificationThing.hpp"

#include <cstdint>
#include <vector>

// The pure rules that turn things, people and reminder settings into local
// notification requests.
namespace norvalle::NotificationPlanner {

// Every request from now to the horizon end, ordered and cut to the pending limit.
// The same input always gives the same plan.
Plan plan(const Input& input);

// The reminder days of one thing from start to end, their phase fixed by start:
// every 14 days until two weeks before momentEnd, then weekly until four weeks
// after it, fortnightly until 90 days after it, then every 30 days.
std::vector<Step> steps(CalendarDate start, CalendarDate momentEnd, CalendarDate end);
// The steps of steps(start, momentEnd, end) on or after `from`, found without walking
// the days before it.
std::vector<Step> stepsFrom(CalendarDate start, CalendarDate momentEnd, CalendarDate from,
                            CalendarDate end);

// The message of a person's only reminder of the day.
Message reminderMessage(const Thing& thing, Tone tone);

// The week-before and day-before requests of the appointment on appointmentDay,
// whatever their fire times. reminderMinute is the minute of the week-before one.
std::vector<Request> appointmentRequests(const Thing& thing, CalendarDate appointmentDay,
                                         const Settings& settings, std::int64_t reminderMinute);

// The ordered requests kept within maxPending, the first reservedAppointments
// appointment requests always among them, plus a sentinel where the cut begins.
Plan cut(std::vector<Request> requests, std::int64_t maxPending, std::int64_t reservedAppointments);

// Orders requests by fire day, fire minute and key, keeping the given order among
// equal keys.
void sortByFireTime(std::vector<Request>& requests);

} // namespace norvalle::NotificationPlanner
