#pragma once

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/Schedule.hpp"
#include "core/records/JSONValue.hpp"

#include <type_traits>

namespace norvalle {

JSONValue toJSON(const Schedule& schedule);
// Throws EngineError::unsupportedSchedule for a "type" outside the four cases.
Schedule fromJSON(const JSONValue& json, std::type_identity<Schedule>);

} // namespace norvalle
