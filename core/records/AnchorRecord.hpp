#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <string>
#include <type_traits>

namespace norvalle {

// One dated anchor of an anchored thing.
struct AnchorRecord {
    std::string trackerId;
    std::string key;
    CalendarDate date;

    bool operator==(const AnchorRecord& other) const;
};

template <class Visit> void forEachJSONMember(const AnchorRecord& record, Visit&& visit) {
    visit("trackerId", record.trackerId);
    visit("key", record.key);
    visit("date", record.date);
}

JSONValue toJSON(const AnchorRecord& record);
// All members required.
AnchorRecord fromJSON(const JSONValue& json, std::type_identity<AnchorRecord>);

} // namespace norvalle
