#pragma once

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/RawValueJSON.hpp"
#include "core/calendar/RuleJSON.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/records/JSONValue.hpp"

#include <type_traits>

namespace norvalle {

JSONValue toJSON(const Tracker& tracker);
Tracker fromJSON(const JSONValue& json, std::type_identity<Tracker>);

} // namespace norvalle
