#pragma once

#include "core/calendar/MonthDay.hpp"
#include "core/json/JSONValue.hpp"
#include "core/planners/ThingAnswers.hpp"

namespace norvalle {

// The date question the thing form asks.
struct DateQuestion {
    enum class Kind { when, season, lastTime, validity, none };

    Kind kind = Kind::none;
    // For `when`: whether the thing comes back.
    bool comesBack = false;
    // For `season`: its bounds.
    MonthDay start;
    MonthDay end;

    static DateQuestion when(bool comesBack) { return {Kind::when, comesBack, {}, {}}; }
    static DateQuestion season(MonthDay start, MonthDay end) {
        return {Kind::season, false, start, end};
    }
    static DateQuestion plain(Kind kind) { return {kind, false, {}, {}}; }

    // Chosen by the rule the thing starts from and whether it has a history.
    static DateQuestion make(const ThingAnswers& answers);

    // Whether the form also asks how often the thing comes back.
    bool asksEvery() const;

    // Only the payload of the question's kind is compared.
    bool operator==(const DateQuestion& other) const;
};

// Written only, never read.
JSONValue toJSON(const DateQuestion& question);

} // namespace norvalle
