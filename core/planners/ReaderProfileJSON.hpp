#pragma once

#include "core/json/JSONValue.hpp"
#include "core/records/ReaderProfile.hpp"

#include <type_traits>

namespace norvalle {

// "attributes" is always written, as a list; a missing key reads as the empty set.
JSONValue toJSON(const ReaderProfile& profile);
ReaderProfile fromJSON(const JSONValue& json, std::type_identity<ReaderProfile>);

} // namespace norvalle
