#pragma once

#include "app/model/agenda/AgendaSlots.hpp"
#include "core/records/GlobalState.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// What the agenda's derived data read of the state's occurrences, gathered in one walk
// over them. It depends on the state alone, so that a record rebuilt for new links or
// a new day takes it over from the one before while the state revision holds: with
// years of history the walk costs more than the rest of a rebuild.
namespace norvalle {

struct OccurrenceScan {
    // The state revision walked.
    std::int64_t revision = 0;
    // The open occurrences with an appointment day of active things, in the
    // occurrences' order.
    std::vector<OpenBooking> openBookings;
    // The occurrences that name an own event or a calendar uid, in the same order.
    std::vector<Occurrence> linked;
    // Every occurrence's calendar uid.
    std::set<std::string> uids;

    static OccurrenceScan of(const GlobalState& state, std::int64_t revision);
};

} // namespace norvalle
