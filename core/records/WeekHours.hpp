#pragma once

#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace norvalle {

// The hours of the day that the week grid shows; stored as JSON text under the
// setting key "agenda.weekHours".
struct WeekHours {
    std::int64_t start = 0;
    std::int64_t end = 0;

    static constexpr std::string_view settingKey = "agenda.weekHours";

    // 0 <= start < end < 24.
    bool isValid() const;

    bool operator==(const WeekHours&) const = default;
};

// Both members required; the values are not checked.
constexpr auto jsonMembersOf(std::type_identity<WeekHours>) {
    return std::tuple{
        jsonMember("start", &WeekHours::start),
        jsonMember("end", &WeekHours::end),
    };
}

JSONValue toJSON(const WeekHours& hours);
WeekHours fromJSON(const JSONValue& json, std::type_identity<WeekHours>);

} // namespace norvalle
