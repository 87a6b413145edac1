#pragma once

// The event editor's draft: the values it starts from for a new or an existing event,
// and how its end follows when its start moves.

#include "app/clock/DayBridge.hpp"
#include "app/model/state/ModelRecords.hpp"
#include "app/services/EventDraft.hpp"

namespace norvalle {

// The draft the editor opens with, read in `calendar`'s zone. A new event starts at
// its wall time on its day (a time skipped by a clock change reads forward) and lasts
// its minutes; its title, place and calendar are empty. An existing event keeps its
// title, place, all-day flag and occurrence, except that an all-day event ends one
// second before its occurrence's end, never before its start, so that a one-day event
// starts and ends on the same day.
EventDraft openingDraft(const EventSheet& sheet, const DayBridge& calendar);

// Where `end` goes when the start moves from `oldStart` to `newStart`: as many wall-clock
// minutes after the new start as it lay after the old one (none when it lay before), so
// an event moved across a clock change keeps the length its clock shows.
Instant endKeepingLength(const DayBridge& calendar, Instant oldStart, Instant end,
                         Instant newStart);

} // namespace norvalle
