#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/ListedThing.hpp"
#include "core/calendar/LocalDateTime.hpp"
#include "core/calendar/Schedule.hpp"
#include "core/json/JSONValue.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace norvalle {

// Which presumed completion to announce now, and which occurrences that one
// announcement tells. trackerId and day are present exactly when told is not
// empty.
struct PresumedTelling {
    std::optional<std::string> trackerId;
    std::optional<CalendarDate> day;
    // Occurrence ids, in the agenda order.
    std::vector<std::string> told;

    // Over the presumed completions of the last 14 days not told yet: chooses the
    // most recent (the first in agenda order on a tie) and tells them all.
    static PresumedTelling update(const std::vector<Engine::ListedThing>& things,
                                  CalendarDate today,
                                  const std::unordered_set<std::string>& alreadyTold);

    bool operator==(const PresumedTelling&) const = default;
};

JSONValue toJSON(const PresumedTelling& telling);
PresumedTelling fromJSON(const JSONValue& json, std::type_identity<PresumedTelling>);

// Whether the occurrence's appointment is over: a done one always, a skipped or
// missed one never, an open one by the minute when both now and a readable time
// are known, else by the day.
bool appointmentHasPassed(const Occurrence& occurrence, CalendarDate today,
                          std::optional<LocalDateTime> now);

// Seasonal, anchored and once things, and intervals of 60 days or more.
bool isLongRhythm(const Schedule& schedule);

} // namespace norvalle
