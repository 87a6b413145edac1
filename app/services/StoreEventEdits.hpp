#pragma once

// The store events that a new event and a moved one are written as, wherever the write
// runs.

#include "app/clock/DayBridge.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/EventDraft.hpp"

#include <cstdint>
#include <optional>

namespace norvalle {

// A new event of the draft in its calendar: its end never before its start, an empty
// place and empty notes none.
StoreEvent newStoreEvent(const EventDraft& draft);

// Moves the event to `timeOfDay` minutes after midnight of `day` on the zone's clock (a
// skipped time reads forward, a repeated one as the first), keeping its length (at least
// a minute; `defaultLengthMinutes` for a whole-day event); or to the whole day when no
// time is given.
void reschedule(StoreEvent& event, CalendarDate day, std::optional<std::int64_t> timeOfDay,
                std::int64_t defaultLengthMinutes, const DayBridge& zone);

} // namespace norvalle
