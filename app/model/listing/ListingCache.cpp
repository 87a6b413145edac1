// The cached listing, its refusal lines and the re-arming of the passing watch.
#include "app/model/listing/ListingCache.hpp"

#include "core/base/Diagnostics.hpp"

namespace norvalle {

ListingCache::ListingCache(Clock& clock, std::function<void()> passed)
    : watch_(clock, std::move(passed)) {}

std::shared_ptr<const Listing> ListingCache::read(const Key& key,
                                                  const std::function<Source()>& source) {
    if (cached_ && cached_->key == key)
        return cached_->listing;
    const Source input = source();
    ComputedListing computed = computeListing(input.state, input.index, input.now);
    reportNewRefusals(computed.refusals);
    auto listing = std::make_shared<const Listing>(std::move(computed.listing));
    cached_ = Cached{key, listing};
    watch_.arm(listing->entries, input.now, input.secondOfMinute);
    return listing;
}

void ListingCache::reportNewRefusals(const std::vector<ListingRefusal>& refusals) {
    std::set<std::string> refused;
    for (const ListingRefusal& refusal : refusals) {
        if (!refused_.contains(refusal.trackerId))
            Diagnostics::report("AppModel", "the engine refuses thing " + refusal.trackerId + " (" +
                                                refusal.reason + "), left out of the listing");
        refused.insert(refusal.trackerId);
    }
    refused_ = std::move(refused);
}

} // namespace norvalle
