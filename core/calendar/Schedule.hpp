#pragma once

#include "core/calendar/DateDuration.hpp"
#include "core/calendar/MonthDay.hpp"

#include <cstddef>
#include <string>
#include <variant>

namespace norvalle {

// When a thing comes back: one of four cases, in this order.
struct Schedule {
    // Comes back `every` after the day it was last done or skipped.
    struct Interval {
        DateDuration every;
        bool operator==(const Interval&) const = default;
    };
    // Once per season from `start` to `end`; an end before the start wraps the year.
    struct Seasonal {
        MonthDay start;
        MonthDay end;
        bool operator==(const Seasonal&) const = default;
    };
    // Falls due `offset` after the anchor date kept under `key`.
    struct Anchor {
        std::string key;
        DateDuration offset;
        bool renew = false;
        bool operator==(const Anchor&) const = default;
    };
    // Happens once.
    struct Once {
        bool operator==(const Once&) const = default;
    };

    enum class Kind { interval, seasonal, anchor, once };

    std::variant<Interval, Seasonal, Anchor, Once> value;

    static Schedule interval(DateDuration every) { return {Interval{every}}; }
    static Schedule seasonal(MonthDay start, MonthDay end) { return {Seasonal{start, end}}; }
    static Schedule anchor(std::string key, DateDuration offset, bool renew) {
        return {Anchor{std::move(key), offset, renew}};
    }
    static Schedule once() { return {Once{}}; }

    Kind kind() const { return static_cast<Kind>(value.index()); }
    const Interval* asInterval() const { return std::get_if<Interval>(&value); }
    const Seasonal* asSeasonal() const { return std::get_if<Seasonal>(&value); }
    const Anchor* asAnchor() const { return std::get_if<Anchor>(&value); }

    bool operator==(const Schedule&) const = default;
};

} // namespace norvalle

template <> struct std::hash<norvalle::Schedule> {
    std::size_t operator()(const norvalle::Schedule& schedule) const noexcept;
};
