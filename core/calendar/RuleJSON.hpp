#pragma once

#include "core/calendar/Rule.hpp"
#include "core/calendar/ScheduleJSON.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"
#include "core/json/RawValueJSON.hpp"

#include <tuple>
#include <type_traits>

namespace norvalle {

constexpr auto jsonMembersOf(std::type_identity<Rule>) {
    return std::tuple{
        jsonMember("schedule", &Rule::schedule),
        jsonMember("mode", &Rule::mode),
        jsonMemberOr("typicalWaitDays", &Rule::typicalWaitDays, int64_t{0}),
    };
}

// fromJSON reads it with jsonRecordOf, and so a text may be read member by member
// (JSONRecordText.hpp).
constexpr bool readsAsJSONRecord(std::type_identity<Rule>) {
    return true;
}

JSONValue toJSON(const Rule& rule);
Rule fromJSON(const JSONValue& json, std::type_identity<Rule>);

} // namespace norvalle
