#pragma once

// The changes of copies already in a calendar that wait to be made, read from the copy
// links and the own events as they stand: a copy not yet moved to where its event now is,
// and a copy whose event is gone and that is not removed yet. A pass that moves or
// removes a copy renews or drops its link, so what a link still says after its passes is
// a write the calendars have not taken.

#include "core/bookings/CopyPassRecords.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/records/GlobalState.hpp"

#include <string>
#include <vector>

namespace norvalle {

struct WaitingCopyChange {
    enum class Kind { move, removal };
    std::string eventId;
    Kind kind = Kind::move;
    // The calendar of the copy, as its link knows it; empty when it does not.
    std::string calendarId;

    bool operator==(const WaitingCopyChange&) const = default;
};

// In the order of the events' identifiers. A move waits for an event the passes still
// follow (from `cutoff` on, as a full pass takes them) whose agreed moment is not where it
// stands now; a removal, for a link whose event is gone and that still holds an agreement
// (a watched link, whose copy went, waits for nothing).
std::vector<WaitingCopyChange> waitingCopyChanges(const CopyPass::Links& links,
                                                  const GlobalState& state, CalendarDate cutoff);

} // namespace norvalle
