#pragma once

// The notification planner in its plain form, the reading the planner is checked against.

#include "core/planners/NotificationPlanner.hpp"

namespace norvalle::NotificationPlanner {

Plan plainPlan(const Input& input);
// Every reminder day from start to end, walked one by one.
std::vector<Step> plainSteps(CalendarDate start, CalendarDate momentEnd, CalendarDate end);

} // namespace norvalle::NotificationPlanner
