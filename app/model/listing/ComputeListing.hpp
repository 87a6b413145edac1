#pragma once

// One computation of the listing from the state: the engine once per thing, in
// thing-id order, then the lists, the booking display and the agenda order.

#include "app/model/listing/Listing.hpp"
#include "core/calendar/LocalDateTime.hpp"
#include "core/records/GlobalState.hpp"
#include "core/records/ThingIndex.hpp"

#include <string>
#include <vector>

namespace norvalle {

// A thing the engine refused, left out of the whole listing.
struct ListingRefusal {
    std::string trackerId;
    // What the engine said.
    std::string reason;

    bool operator==(const ListingRefusal&) const = default;
};

struct ComputedListing {
    Listing listing;
    // In thing-id order.
    std::vector<ListingRefusal> refusals;
};

// The listing of the state's things on `now.date` (today) at `now`. `index` must
// group the occurrences and anchors of `state`. A thing the engine refuses has no
// entry, no place in the lists or the display and no next cycle; a refused or empty
// cycle after the appointment leaves only `nextTimes` without the thing.
ComputedListing computeListing(const GlobalState& state, const ThingIndex& index,
                               LocalDateTime now);

} // namespace norvalle
