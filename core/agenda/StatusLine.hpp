#pragma once

#include "core/base/RawValue.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Cycle.hpp"
#include "core/calendar/Rule.hpp"
#include "core/json/JSONValue.hpp"

#include <optional>
#include <string>
#include <type_traits>

namespace norvalle {

// Where a thing stands, as a key with the day and time its phrase names; the
// wording is the application's.
struct StatusLine {
    enum class Key {
        planned,
        snoozed,
        scheduledDay,
        scheduled,
        toBook,
        toDo,
        overdue,
        booked,
        needsInput,
        ended,
        paused,
        dismissed,
    };

    Key key = Key::scheduled;
    std::optional<CalendarDate> date;
    std::optional<std::string> time; // a time of day such as "09:30"

    // A planned task first, then a snooze with its day, then the status.
    static StatusLine make(const Cycle& cycle, const Rule& rule);

    bool operator==(const StatusLine&) const = default;
};

template <> struct RawValues<StatusLine::Key> {
    static constexpr std::string_view name = "StatusLine.Key";
    static constexpr std::array<std::string_view, 12> texts = {
        "planned", "snoozed", "scheduledDay", "scheduled", "toBook", "toDo",
        "overdue", "booked",  "needsInput",   "ended",     "paused", "dismissed",
    };
};

JSONValue toJSON(const StatusLine& line);
StatusLine fromJSON(const JSONValue& json, std::type_identity<StatusLine>);

} // namespace norvalle
