#pragma once

#include "core/calendar/RawValueJSON.hpp"
#include "core/calendar/Rule.hpp"
#include "core/calendar/ScheduleJSON.hpp"
#include "core/records/JSONValue.hpp"

#include <type_traits>

namespace norvalle {

JSONValue toJSON(const Rule& rule);
Rule fromJSON(const JSONValue& json, std::type_identity<Rule>);

} // namespace norvalle
