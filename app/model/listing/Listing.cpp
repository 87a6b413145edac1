// The listing's index of entries by thing id.
#include "app/model/listing/Listing.hpp"

namespace norvalle {

// Keeps the entries together with an index from tracker id to position, built once and later
// renewed in place. The index is only right for the current order of `entries`, so whoever
// reorders them must renew it too.
Listing Listing::of(std::vector<Entry> entries, Lists lists, BookingEvents::Display display,
                    std::map<std::string, Cycle> nextTimes) {
    Listing listing{
        std::move(entries), {}, std::move(lists), std::move(display), std::move(nextTimes)};
    listing.byId.reserve(listing.entries.size());
    for (std::size_t position = 0; position < listing.entries.size(); ++position)
        listing.byId.emplace(listing.entries[position].tracker().id, position);
    return listing;
}

void Listing::renew(std::vector<Entry> newEntries, Lists newLists,
                    BookingEvents::Display newDisplay) {
    // `nextTimes` is not touched here; the caller brings it up to date.
    entries = std::move(newEntries);
    lists = std::move(newLists);
    display = std::move(newDisplay);
    // The largest size value cannot be a real position, so it marks ids not yet met among the new
    // entries.
    constexpr std::size_t unlisted = static_cast<std::size_t>(-1);
    for (auto& [id, position] : byId)
        position = unlisted;
    // For ids a, b, a the index gets a at 0 and b at 1; the second a finds its mark gone and
    // changes nothing.
    for (std::size_t position = 0; position < entries.size(); ++position) {
        const std::string& id = entries[position].tracker().id;
        if (const auto found = byId.find(std::string_view(id)); found == byId.end())
            byId.emplace(id, position);
        else if (found->second == unlisted)
            found->second = position;
    }
    // Ids still marked have no new entry and would otherwise lead `entry` out of range.
    std::erase_if(byId, [](const auto& indexed) { return indexed.second == unlisted; });
}

const Entry* Listing::entry(std::string_view trackerId) const {
    const auto found = byId.find(trackerId);
    return found == byId.end() ? nullptr : &entries[found->second];
}

} // namespace norvalle
