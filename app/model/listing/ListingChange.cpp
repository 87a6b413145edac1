// The things a change of the listing names.
#include "app/model/listing/ListingChange.hpp"

namespace norvalle {

// Resolves touched record keys to composed thing ids through the given state; a key without a
// record there adds nothing, and lookups compose the asked id likewise, so that equivalent
// spellings match.
void ListingChange::note(const GlobalState& state, const ListingTouch& touch) {
    thingIds.insert(touch.thingIds.begin(), touch.thingIds.end());
    for (const std::string& key : touch.trackerKeys) {
        if (const auto found = state.trackers.find(key); found != state.trackers.end())
            thingIds.insert(ListingTouch::thingKey(found->second.value.id));
    }
}

bool ListingChange::touches(std::string_view thingId) const {
    return everyThing || thingIds.contains(ListingTouch::thingKey(thingId));
}

} // namespace norvalle
