#pragma once

#include "core/calendar/Cycle.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/calendar/RawValueJSON.hpp"
#include "core/records/JSONValue.hpp"

#include <type_traits>

namespace norvalle {

JSONValue toJSON(const Cycle& cycle);
Cycle fromJSON(const JSONValue& json, std::type_identity<Cycle>);

} // namespace norvalle
