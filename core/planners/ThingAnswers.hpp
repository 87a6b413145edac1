#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/DateDuration.hpp"
#include "core/calendar/Mode.hpp"
#include "core/calendar/Rule.hpp"
#include "core/json/JSONValue.hpp"
#include "core/planners/DateAnswer.hpp"

#include <cstdint>
#include <optional>
#include <type_traits>

namespace norvalle {

// What the thing form collected.
struct ThingAnswers {
    // The rule the thing starts from, when any.
    std::optional<Rule> base;
    // The answered mode and waiting days replace those of base.
    bool isOwn = false;
    bool hasHistory = false;
    bool comesBack = false;
    DateDuration every;
    Mode mode = Mode::task;
    // Typical days of waiting for an appointment.
    std::int64_t waitDays = 0;
    // The answer to a `when` question.
    std::optional<DateAnswer> date;
    // The answer to a `lastTime` question.
    std::optional<CalendarDate> lastDone;
    // The answer to a `validity` question.
    std::optional<CalendarDate> validUntil;

    bool operator==(const ThingAnswers&) const = default;
};

JSONValue toJSON(const ThingAnswers& answers);
ThingAnswers fromJSON(const JSONValue& json, std::type_identity<ThingAnswers>);

} // namespace norvalle
