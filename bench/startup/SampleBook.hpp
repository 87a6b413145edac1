#pragma once

// A generated book for the start-up benchmark: things of every schedule kind, each
// with four occurrences (three closed, one open) and one anchor.

#include "core/calendar/CalendarDate.hpp"
#include "core/records/GlobalState.hpp"

namespace norvalle::startup {

inline constexpr int occurrencesPerThing = 4;

// The day the book's lists are computed for.
CalendarDate sampleToday();

GlobalState sampleState(int thingCount);

} // namespace norvalle::startup
