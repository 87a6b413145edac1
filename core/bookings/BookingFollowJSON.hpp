#pragma once

#include "core/bookings/BookingFollow.hpp"
#include "core/json/JSONValue.hpp"

#include <optional>
#include <string_view>
#include <type_traits>

// JSON forms of the follow rule's records. A decision is only ever written.
namespace norvalle::BookingFollow {

JSONValue toJSON(const Moment& moment);
Moment fromJSON(const JSONValue& json, std::type_identity<Moment>);

JSONValue toJSON(const Agreement& agreement);
Agreement fromJSON(const JSONValue& json, std::type_identity<Agreement>);

JSONValue toJSON(const Booking& booking);
Booking fromJSON(const JSONValue& json, std::type_identity<Booking>);

JSONValue toJSON(const Event& event);
Event fromJSON(const JSONValue& json, std::type_identity<Event>);

JSONValue toJSON(const Input& input);
Input fromJSON(const JSONValue& json, std::type_identity<Input>);

JSONValue toJSON(const Decision& decision);

// One flat object: "action", the carried moment's "date" and "time" when there
// is one, and "last" when present.
JSONValue flatDecisionJSON(std::string_view action, const Moment* moment,
                           const std::optional<Agreement>& last);

} // namespace norvalle::BookingFollow
