#pragma once

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/Schedule.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <string_view>
#include <type_traits>
#include <variant>

namespace norvalle {

// The members of each case, "type" naming the case.
template <class Visit> void forEachJSONMember(const Schedule::Interval& interval, Visit&& visit) {
    visit("type", std::string_view("interval"));
    visit("every", interval.every);
}

template <class Visit> void forEachJSONMember(const Schedule::Seasonal& seasonal, Visit&& visit) {
    visit("type", std::string_view("seasonal"));
    visit("start", seasonal.start);
    visit("end", seasonal.end);
}

template <class Visit> void forEachJSONMember(const Schedule::Anchor& anchor, Visit&& visit) {
    visit("type", std::string_view("anchor"));
    visit("anchor", anchor.key);
    visit("offset", anchor.offset);
    visit("renew", anchor.renew);
}

template <class Visit> void forEachJSONMember(const Schedule::Once&, Visit&& visit) {
    visit("type", std::string_view("once"));
}

template <class Visit> void forEachJSONMember(const Schedule& schedule, Visit&& visit) {
    std::visit([&](const auto& value) { forEachJSONMember(value, visit); }, schedule.value);
}

JSONValue toJSON(const Schedule& schedule);
// Throws EngineError::unsupportedSchedule for a "type" outside the four cases.
Schedule fromJSON(const JSONValue& json, std::type_identity<Schedule>);

} // namespace norvalle
