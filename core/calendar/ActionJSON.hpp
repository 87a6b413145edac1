#pragma once

#include "core/calendar/Action.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONValue.hpp"
#include "core/json/RawValueJSON.hpp"

#include <type_traits>

namespace norvalle {

// Written by hand rather than from member tables: a tagged union whose "type" texts
// are Action::Kind's raw values, and whose book case writes "atExit" only when set.
JSONValue toJSON(const Action& action);
// An unknown "type" text is a data error "Unknown action <type>".
Action fromJSON(const JSONValue& json, std::type_identity<Action>);

} // namespace norvalle
