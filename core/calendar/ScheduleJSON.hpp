#pragma once

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/Schedule.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

namespace norvalle {

// The members of each case, "type" naming the case.
constexpr auto jsonMembersOf(std::type_identity<Schedule::Interval>) {
    return std::tuple{
        jsonTag("type", "interval"),
        jsonMember("every", &Schedule::Interval::every),
    };
}

constexpr auto jsonMembersOf(std::type_identity<Schedule::Seasonal>) {
    return std::tuple{
        jsonTag("type", "seasonal"),
        jsonMember("start", &Schedule::Seasonal::start),
        jsonMember("end", &Schedule::Seasonal::end),
    };
}

constexpr auto jsonMembersOf(std::type_identity<Schedule::Anchor>) {
    return std::tuple{
        jsonTag("type", "anchor"),
        jsonMember("anchor", &Schedule::Anchor::key),
        jsonMemberOr("offset", &Schedule::Anchor::offset, DateDuration{}),
        jsonMemberOr("renew", &Schedule::Anchor::renew, false),
    };
}

constexpr auto jsonMembersOf(std::type_identity<Schedule::Once>) {
    return std::tuple{jsonTag("type", "once")};
}

// A tagged union rather than a record: the members of whichever case it holds.
template <class Visit> void forEachJSONMember(const Schedule& schedule, Visit&& visit) {
    std::visit([&](const auto& value) { forEachJSONMember(value, visit); }, schedule.value);
}

// What json holds beyond the case the schedule holds, found as for that case.
inline std::optional<JSONValue> jsonRemainder(const Schedule& schedule, const JSONValue& json) {
    return std::visit([&](const auto& value) { return jsonRemainder(value, json); },
                      schedule.value);
}

JSONValue toJSON(const Schedule& schedule);
// Throws EngineError::unsupportedSchedule for a "type" outside the four cases.
Schedule fromJSON(const JSONValue& json, std::type_identity<Schedule>);

} // namespace norvalle
