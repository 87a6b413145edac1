#pragma once

#include "core/json/RawValueJSON.hpp"

// The planner's enumerations live in their own namespace; argument-dependent lookup
// finds the raw-text JSON forms of core/calendar/RawValueJSON.hpp through these.
namespace norvalle::NotificationPlanner {

using norvalle::fromJSON;
using norvalle::toJSON;

} // namespace norvalle::NotificationPlanner
