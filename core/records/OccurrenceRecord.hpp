#pragma once

#include "core/calendar/Occurrence.hpp"
#include "core/calendar/OccurrenceJSON.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <string>
#include <tuple>
#include <type_traits>

namespace norvalle {

// One occurrence of a thing as the state keeps it.
struct OccurrenceRecord {
    std::string trackerId;
    Occurrence occurrence;

    bool operator==(const OccurrenceRecord& other) const;
};

// Both members required.
constexpr auto jsonMembersOf(std::type_identity<OccurrenceRecord>) {
    return std::tuple{
        jsonMember("trackerId", &OccurrenceRecord::trackerId),
        jsonMember("occurrence", &OccurrenceRecord::occurrence),
    };
}

// fromJSON reads it with jsonRecordOf, and so a text may be read member by member
// (JSONRecordText.hpp).
constexpr bool readsAsJSONRecord(std::type_identity<OccurrenceRecord>) {
    return true;
}

JSONValue toJSON(const OccurrenceRecord& record);
OccurrenceRecord fromJSON(const JSONValue& json, std::type_identity<OccurrenceRecord>);

} // namespace norvalle
