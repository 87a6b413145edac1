#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <string>
#include <tuple>
#include <type_traits>

namespace norvalle {

// One dated anchor of an anchored thing.
struct AnchorRecord {
    std::string trackerId;
    std::string key;
    CalendarDate date;

    bool operator==(const AnchorRecord& other) const;
};

// All members required.
constexpr auto jsonMembersOf(std::type_identity<AnchorRecord>) {
    return std::tuple{
        jsonMember("trackerId", &AnchorRecord::trackerId),
        jsonMember("key", &AnchorRecord::key),
        jsonMember("date", &AnchorRecord::date),
    };
}

// fromJSON reads it with jsonRecordOf, and so a text may be read member by member
// (JSONRecordText.hpp).
constexpr bool readsAsJSONRecord(std::type_identity<AnchorRecord>) {
    return true;
}

JSONValue toJSON(const AnchorRecord& record);
AnchorRecord fromJSON(const JSONValue& json, std::type_identity<AnchorRecord>);

} // namespace norvalle
