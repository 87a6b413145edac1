/*
 * Declares the JSON conversions of the booking display types; the type_identity argument selects
 * the reader, since overloads cannot differ by return type alone.
 */
#pragma once

#include "core/bookings/BookingDisplay.hpp"
#include "core/json/JSONValue.hpp"

#include <type_traits>

namespace norvalle::BookingEvents {

JSONValue toJSON(const Done& done);
Done fromJSON(const JSONValue& json, std::type_identity<Done>);

JSONValue toJSON(const Display& display);
Display fromJSON(const JSONValue& json, std::type_identity<Display>);

JSONValue toJSON(const Hidden& hidden);
Hidden fromJSON(const JSONValue& json, std::type_identity<Hidden>);

} // namespace norvalle::BookingEvents
