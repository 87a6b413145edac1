#pragma once

#include "core/base/RawValue.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Cycle.hpp"
#include "core/calendar/Rule.hpp"
#include "core/json/JSONValue.hpp"

#include <optional>
#include <type_traits>

namespace norvalle {

// The line about a thing's next date beside its row of the year frieze.
struct NextLine {
    enum class Key { planned, booked, lateSince, before, from, needsInput };

    Key key = Key::needsInput;
    std::optional<CalendarDate> date;

    // By the cycle's status; absent for paused, ended and dismissed things and
    // where the day the sentence needs is missing. Reads only the rule's mode.
    static std::optional<NextLine> make(const Cycle& cycle, const Rule& rule);

    bool operator==(const NextLine&) const = default;
};

template <> struct RawValues<NextLine::Key> {
    static constexpr std::string_view name = "NextLine.Key";
    static constexpr std::array<std::string_view, 6> texts = {
        "planned", "booked", "lateSince", "before", "from", "needsInput",
    };
};

JSONValue toJSON(const NextLine& line);
NextLine fromJSON(const JSONValue& json, std::type_identity<NextLine>);

} // namespace norvalle
