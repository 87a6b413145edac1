#pragma once

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/calendar/RawValueJSON.hpp"
#include "core/records/JSONValue.hpp"

#include <type_traits>

namespace norvalle {

JSONValue toJSON(const Occurrence& occurrence);
Occurrence fromJSON(const JSONValue& json, std::type_identity<Occurrence>);

} // namespace norvalle
