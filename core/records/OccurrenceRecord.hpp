#pragma once

#include "core/calendar/Occurrence.hpp"
#include "core/records/JSONValue.hpp"

#include <string>
#include <type_traits>

namespace norvalle {

// One occurrence of a thing as the state keeps it.
struct OccurrenceRecord {
    std::string trackerId;
    Occurrence occurrence;

    bool operator==(const OccurrenceRecord& other) const;
};

JSONValue toJSON(const OccurrenceRecord& record);
// Both members required.
OccurrenceRecord fromJSON(const JSONValue& json, std::type_identity<OccurrenceRecord>);

} // namespace norvalle
