#pragma once

#include "core/bookings/CopyPassRecords.hpp"
#include "core/json/JSONValue.hpp"

#include <type_traits>

// JSON forms of the copy pass's records; absent members are left out. The link
// map is stored as one object keyed by event id (textMapJSON).
namespace norvalle::CopyPass {

JSONValue toJSON(const Base& base);
Base fromJSON(const JSONValue& json, std::type_identity<Base>);

JSONValue toJSON(const Copy& copy);
Copy fromJSON(const JSONValue& json, std::type_identity<Copy>);

JSONValue toJSON(const Found& found);
Found fromJSON(const JSONValue& json, std::type_identity<Found>);

JSONValue toJSON(const Written& written);
Written fromJSON(const JSONValue& json, std::type_identity<Written>);

JSONValue toJSON(const Link& link);
Link fromJSON(const JSONValue& json, std::type_identity<Link>);

// The kind as its case name.
JSONValue toJSON(Follow::Kind kind);
Follow::Kind fromJSON(const JSONValue& json, std::type_identity<Follow::Kind>);

JSONValue toJSON(const Follow& follow);
Follow fromJSON(const JSONValue& json, std::type_identity<Follow>);

JSONValue toJSON(const Report& report);
Report fromJSON(const JSONValue& json, std::type_identity<Report>);

} // namespace norvalle::CopyPass
