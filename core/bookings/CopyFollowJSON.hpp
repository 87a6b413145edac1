#pragma once

#include "core/bookings/CopyFollow.hpp"
#include "core/json/JSONValue.hpp"

#include <type_traits>

// JSON forms of the copy rule's records. A decision is only ever written.
namespace norvalle::CopyFollow {

JSONValue toJSON(const Base& base);
Base fromJSON(const JSONValue& json, std::type_identity<Base>);

JSONValue toJSON(const Input& input);
Input fromJSON(const JSONValue& json, std::type_identity<Input>);

JSONValue toJSON(const Decision& decision);

} // namespace norvalle::CopyFollow
