#pragma once

#include "core/calendar/Cycle.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONValue.hpp"
#include "core/json/RawValueJSON.hpp"

#include <type_traits>

namespace norvalle {

JSONValue toJSON(const Cycle& cycle);
Cycle fromJSON(const JSONValue& json, std::type_identity<Cycle>);

} // namespace norvalle
