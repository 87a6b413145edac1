// The listing's one engine run over all things.
#include "app/model/listing/ComputeListing.hpp"

#include "app/model/listing/ListingBasis.hpp"

namespace norvalle {

ComputedListing computeListing(const GlobalState& state, const ThingIndex& index,
                               LocalDateTime now) {
    return ListingBasis(state, index, now).listing();
}

} // namespace norvalle
