#pragma once

#include "core/calendar/Action.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/calendar/RawValueJSON.hpp"
#include "core/records/JSONValue.hpp"

#include <type_traits>

namespace norvalle {

JSONValue toJSON(const Action& action);
// An unknown "type" text is a data error "Unknown action <type>".
Action fromJSON(const JSONValue& json, std::type_identity<Action>);

} // namespace norvalle
