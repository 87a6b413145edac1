// The listing's index of entries by thing id.
#include "app/model/listing/Listing.hpp"

namespace norvalle {

Listing Listing::of(std::vector<Entry> entries, Lists lists, BookingEvents::Display display,
                    std::map<std::string, Cycle> nextTimes) {
    Listing listing{
        std::move(entries), {}, std::move(lists), std::move(display), std::move(nextTimes)};
    listing.byId.reserve(listing.entries.size());
    for (std::size_t position = 0; position < listing.entries.size(); ++position)
        listing.byId.emplace(listing.entries[position].tracker.id, position);
    return listing;
}

const Entry* Listing::entry(std::string_view trackerId) const {
    const auto found = byId.find(trackerId);
    return found == byId.end() ? nullptr : &entries[found->second];
}

} // namespace norvalle
