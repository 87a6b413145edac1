// The listings of days last cut into pieces.
#include "app/services/ListedDayPieces.hpp"

#include <algorithm>

namespace norvalle {

// The pointer leads into listed_, so it has to be used before the next keep(), which may drop that
// entry.
const EventsByDay* ListedDayPieces::find(Instant from, Instant to, const std::string& zoneId,
                                         const StoreListing& listing) const {
    for (const Listed& each : listed_)
        if (each.from == from && each.to == to && each.zoneId == zoneId &&
            each.listing.calendars == listing.calendars && each.listing.events == listing.events)
            return &each.pieces;
    return nullptr;
}

void ListedDayPieces::keep(Instant from, Instant to, std::string zoneId, StoreListing listing,
                           EventsByDay pieces) {
    // Checked before the oldest entry is dropped, so a listing refused here costs none of those
    // held.
    const bool unnamed =
        std::any_of(listing.events.begin(), listing.events.end(),
                    [](const StoreEvent& event) { return !event.eventIdentifier; });
    if (unnamed)
        return;
    // With four held, a fifth drops the one put in first; finding a listing does not renew its
    // place.
    if (listed_.size() == kept)
        listed_.pop_front();
    listed_.push_back({from, to, std::move(zoneId), std::move(listing), std::move(pieces)});
}

} // namespace norvalle
