// The cached listing, its refusal lines and the re-arming of the passing watch.
#include "app/model/listing/ListingCache.hpp"

#include "core/base/Diagnostics.hpp"

namespace norvalle {

// Answers a read by the cheapest route that holds: the cached listing for an equal key, the same
// listing under a new key, an update of the touched things, or a computation of every thing.
// Noting an edit only gathers what it touched; the work waits for the next read. The two middle
// routes need an unbroken chain of edits from the cached revision to the one asked for.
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
    // Called outside the try block, so a source that throws leaves the cached listing, the basis
    // and the gathered edits as they were.
    const Source input = source();
    std::vector<ListingRefusal> refusals;
    std::shared_ptr<Listing> listing;
    try {
        if (followsEdits(key)) {
            basis_->update(input.state, input.index, input.now, edits_.touch);
            if (cached_->listing.use_count() == 1) {
                listing = std::move(cached_->listing);
                refusals = basis_->renew(*listing);
            }
        } else {
            basis_.emplace(input.state, input.index, input.now);
            ++wholeComputations_;
        }
        if (!listing) {
            ComputedListing computed = basis_->listing();
            listing = std::make_shared<Listing>(std::move(computed.listing));
            refusals = std::move(computed.refusals);
        }
    } catch (...) {
        // The basis may have dropped things, the cached listing given up its entries.
        basis_.reset();
        cached_.reset();
        throw;
    }
    // Starts an empty chain here, so that the next edit noted must be this revision plus one.
    edits_ = Edits{key.revision, key.revision, {}};
    reportNewRefusals(refusals);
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
    // With revision 5 cached and edits 6 and 7 noted, the chain runs from 5 to 7: a read of 7
    // follows it, a read of 8 does not.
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
    // Replacing the whole set forgets things accepted again, so a later refusal of one is reported
    // anew.
    refused_ = std::move(refused);
}

} // namespace norvalle
