/*
 * Ties each JSON name of an engine input to its field in one list, so a field added to the struct
 * stays out of the JSON until it is listed here.
 */
#pragma once

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/calendar/OccurrenceJSON.hpp"
#include "core/calendar/TrackerJSON.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <tuple>
#include <type_traits>

namespace norvalle {

// "occurrences" and "anchors" read missing and null alike as none.
constexpr auto jsonMembersOf(std::type_identity<EngineInput>) {
    return std::tuple{
        jsonMember("today", &EngineInput::today),
        jsonMember("tracker", &EngineInput::tracker),
        jsonMemberOrEmpty("occurrences", &EngineInput::occurrences),
        jsonMemberOrEmpty("anchors", &EngineInput::anchors),
        jsonMember("now", &EngineInput::now),
    };
}

JSONValue toJSON(const EngineInput& input);
// The type_identity argument carries no data; it selects the overload, since C++ cannot overload
// on the return type alone.
EngineInput fromJSON(const JSONValue& json, std::type_identity<EngineInput>);

} // namespace norvalle
