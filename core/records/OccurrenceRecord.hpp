#pragma once

#include "core/calendar/Occurrence.hpp"
#include "core/calendar/OccurrenceJSON.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <string>
#include <type_traits>

namespace norvalle {

// One occurrence of a thing as the state keeps it.
struct OccurrenceRecord {
    std::string trackerId;
    Occurrence occurrence;

    bool operator==(const OccurrenceRecord& other) const;
};

template <class Visit> void forEachJSONMember(const OccurrenceRecord& record, Visit&& visit) {
    visit("trackerId", record.trackerId);
    visit("occurrence", record.occurrence);
}

JSONValue toJSON(const OccurrenceRecord& record);
// Both members required.
OccurrenceRecord fromJSON(const JSONValue& json, std::type_identity<OccurrenceRecord>);

} // namespace norvalle
