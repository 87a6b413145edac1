#pragma once

// The changes of copies already in a calendar that wait to be made, and their letting go,
// read from the copy links and the own events as they stand: a copy not yet moved to
// where its event now is, and a copy whose event is gone and that is not removed yet. A
// pass that moves or removes a copy renews or drops its link, so what a link still says
// after its passes is a write the calendars have not taken.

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

// Lets these changes go, so that no pass makes them: a move's disagreement becomes the
// link's agreement (its copy stays where it stands, and is judged again only once either
// side moves), and a removal's link goes (its copy stays in its calendar as an event of
// its own). A change that no longer waits in `links` is left as it is.
void letGoCopyChanges(CopyPass::Links& links, const std::vector<WaitingCopyChange>& changes,
                      const GlobalState& state, CalendarDate cutoff);

} // namespace norvalle
