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
    if (followsEdits(key) && edits_.touch.empty()) {
        // The edits wrote nothing the listing reads.
        cached_->key = key;
        edits_ = Edits{key.revision, key.revision, {}};
        return cached_->listing;
    }
    const Source input = source();
    if (followsEdits(key)) {
        try {
            basis_->update(input.state, input.index, input.now, edits_.touch);
        } catch (...) {
            // Part of the things may be dropped.
            basis_.reset();
            throw;
        }
    } else {
        basis_.emplace(input.state, input.index, input.now);
        ++wholeComputations_;
    }
    edits_ = Edits{key.revision, key.revision, {}};
    ComputedListing computed = basis_->listing(input.now);
    reportNewRefusals(computed.refusals);
    auto listing = std::make_shared<const Listing>(std::move(computed.listing));
    cached_ = Cached{key, listing};
    watch_.arm(listing->entries, input.now, input.secondOfMinute);
    return listing;
}

void ListingCache::noteEdit(std::int64_t revision, const ListingTouch& touch) {
    // After a gap the chain stays broken until the next computation starts another.
    if (edits_.upTo + 1 != revision)
        return;
    edits_.touch.merge(touch);
    edits_.upTo = revision;
}

bool ListingCache::followsEdits(const Key& key) const {
    return basis_ && cached_ && cached_->key.today == key.today &&
           cached_->key.passing == key.passing && edits_.from == cached_->key.revision &&
           edits_.upTo == key.revision;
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
