#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/DateDuration.hpp"
#include "core/json/JSONValue.hpp"

#include <optional>
#include <type_traits>

namespace norvalle {

// The answer to the form's date question.
struct DateAnswer {
    enum class Way {
        // Due within `duration` from today.
        within,
        // Due on or before `date`.
        before,
        // Last done on `date`.
        lastOn,
        // Last done `duration` ago.
        lastAgo,
        // As soon as possible.
        asap,
    };

    Way way = Way::asap;
    DateDuration duration;
    CalendarDate date;

    static DateAnswer within(DateDuration duration) { return {Way::within, duration, {}}; }
    static DateAnswer before(CalendarDate date) { return {Way::before, {}, date}; }
    static DateAnswer lastOn(CalendarDate date) { return {Way::lastOn, {}, date}; }
    static DateAnswer lastAgo(DateDuration duration) { return {Way::lastAgo, duration, {}}; }
    static DateAnswer asap() { return {Way::asap, {}, {}}; }

    // Only the payload of the answer's way is compared.
    bool operator==(const DateAnswer& other) const;
};

// {"way": ..., "duration" or "date": ...}; an unknown way is a data error on "way".
JSONValue toJSON(const DateAnswer& answer);
DateAnswer fromJSON(const JSONValue& json, std::type_identity<DateAnswer>);

} // namespace norvalle
