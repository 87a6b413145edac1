#pragma once

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/calendar/OccurrenceJSON.hpp"
#include "core/calendar/TrackerJSON.hpp"
#include "core/json/JSONValue.hpp"

#include <type_traits>

namespace norvalle {

JSONValue toJSON(const EngineInput& input);
EngineInput fromJSON(const JSONValue& json, std::type_identity<EngineInput>);

} // namespace norvalle
