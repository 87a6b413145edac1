#pragma once

#include "app/clock/DayBridge.hpp"
#include "app/clock/Instant.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/records/Event.hpp"

#include <cstdint>

namespace norvalle {

// The instants of the user's own events and the days and minutes of instants, in the
// device's calendar (a timed event in the zone it names, when that zone is known).
class OwnEventTimes {
public:
    // `device`: the device's zone as it is for this reading.
    explicit OwnEventTimes(DayBridge device);

    struct Span {
        Instant start;
        Instant end;
    };

    // A whole-day event runs from the start of its first day to the start of the day
    // after its last one. A timed event runs from its start day and time to its end
    // day and time; a time that is missing or does not read counts as midnight.
    Span spanOf(const Event& event) const;

    Instant startOfDay(CalendarDate day) const;
    CalendarDate dayOf(Instant instant) const;
    std::int64_t minuteOf(Instant instant) const;

private:
    DayBridge device_;
};

} // namespace norvalle
