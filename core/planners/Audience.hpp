#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/MonthDay.hpp"
#include "core/json/JSONValue.hpp"
#include "core/records/ReaderProfile.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace norvalle {

// Who a news article is for.
struct Audience {
    // Inclusive bounds of the reader's age.
    std::optional<std::int64_t> ageMin;
    std::optional<std::int64_t> ageMax;
    // Attributes the reader must all have, compared exactly.
    std::vector<std::string> requiredAttributes;
    // Inclusive; a start after the end runs over the new year.
    std::optional<MonthDay> seasonStart;
    std::optional<MonthDay> seasonEnd;

    // Age, then attributes, then season.
    bool matches(const ReaderProfile& profile, CalendarDate today) const;
    // True unless both bounds are present and today lies outside them.
    bool isInSeason(CalendarDate today) const;

    bool operator==(const Audience&) const = default;
};

// "requires" holds requiredAttributes and is always written; missing, it reads as the empty list.
JSONValue toJSON(const Audience& audience);
Audience fromJSON(const JSONValue& json, std::type_identity<Audience>);

} // namespace norvalle
