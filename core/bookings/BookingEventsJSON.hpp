/*
 * Declares the JSON conversions of Timing and Changes, with a type_identity argument to tell the
 * two readers apart.
 */
#pragma once

#include "core/bookings/BookingEvents.hpp"
#include "core/json/JSONValue.hpp"

#include <type_traits>

namespace norvalle::BookingEvents {

JSONValue toJSON(const Timing& timing);
Timing fromJSON(const JSONValue& json, std::type_identity<Timing>);

JSONValue toJSON(const Changes& changes);
Changes fromJSON(const JSONValue& json, std::type_identity<Changes>);

} // namespace norvalle::BookingEvents
