#pragma once

#include "core/base/RawValue.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Cycle.hpp"
#include "core/calendar/DateDuration.hpp"
#include "core/calendar/Schedule.hpp"
#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <optional>
#include <type_traits>

namespace norvalle {

// How often a thing recurs, as a key with the count or day its phrase names.
struct RhythmLine {
    enum class Key { years, months, weeks, days, renew, once, dueOn, missing };

    Key key = Key::once;
    std::optional<std::int64_t> count;
    std::optional<CalendarDate> date;

    // Whole years as `years`, other year and month spans as `months`, day spans
    // as `weeks` when they divide by seven, else `days`. A negative duration
    // gives a negative count in every unit.
    static RhythmLine make(const DateDuration& every);
    // An interval by its step, a season as every year, an anchor as `renew` or
    // `once`; never a date.
    static RhythmLine make(const Schedule& schedule);
    // As make(schedule), but an anchored thing states its due day (`dueOn`), or
    // that it is `missing`.
    static RhythmLine make(const Schedule& schedule, const Cycle& cycle);

    bool operator==(const RhythmLine&) const = default;
};

template <> struct RawValues<RhythmLine::Key> {
    static constexpr std::string_view name = "RhythmLine.Key";
    static constexpr std::array<std::string_view, 8> texts = {
        "years", "months", "weeks", "days", "renew", "once", "dueOn", "missing",
    };
};

JSONValue toJSON(const RhythmLine& line);
RhythmLine fromJSON(const JSONValue& json, std::type_identity<RhythmLine>);

} // namespace norvalle
