#pragma once

// The model's cached listing: computed on the first read after the state, the day or
// the passing revision changed, and shared by every read in between. Each
// computation re-arms the passing watch. When only edits of a few records, each told
// through noteEdit, separate the cached listing from the one read, the things they
// touched are computed again and the rest kept; anything else computes every thing.

#include "app/model/listing/ComputeListing.hpp"
#include "app/model/listing/ListingBasis.hpp"
#include "app/model/listing/ListingTouch.hpp"
#include "app/model/listing/PassingWatch.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace norvalle {

class ListingCache {
public:
    // What a listing was computed for.
    struct Key {
        std::int64_t revision = 0;
        CalendarDate today;
        std::int64_t passing = 0;

        bool operator==(const Key&) const = default;
    };
    // What a computation reads, asked for only when the cached listing is stale.
    // `now.date` is the key's today.
    struct Source {
        const GlobalState& state;
        const ThingIndex& index;
        LocalDateTime now;
        // The current second of now's minute, 0 to 59.
        int secondOfMinute = 0;
    };

    // `passed` is called when the passing watch fires.
    ListingCache(Clock& clock, std::function<void()> passed);

    // The listing for `key`: the cached one when it was computed for that key, else a
    // new one from `source`. A thing the engine refuses is reported on one diagnostic
    // line when it is first left out, not again while it stays refused.
    std::shared_ptr<const Listing> read(const Key& key, const std::function<Source()>& source);

    // Tells of the edit that makes state revision `revision` from the one before it,
    // touching only `touch`, before the listing of that revision is read. A revision
    // reached otherwise, untold, has the next read compute every thing.
    void noteEdit(std::int64_t revision, const ListingTouch& touch);

    const PassingWatch& passingWatch() const { return watch_; }
    // The wall clock jumped or the zone changed: the running passing watch stops, and
    // the next computation arms one measured from the new wall time.
    void stopPassingWatch() { watch_.stop(); }
    // How many reads computed every thing.
    std::int64_t wholeComputations() const { return wholeComputations_; }

private:
    void reportNewRefusals(const std::vector<ListingRefusal>& refusals);

    struct Cached {
        Key key;
        // Renewed in place when no reader holds it any more.
        std::shared_ptr<Listing> listing;
    };
    // Whether the cached listing's basis can be brought to `key` by its told edits.
    bool followsEdits(const Key& key) const;

    std::optional<Cached> cached_;
    // The kept things of the cached listing.
    std::optional<ListingBasis> basis_;
    // The edits told since the cached listing's revision, up to revision `upTo`.
    struct Edits {
        std::int64_t from = -1;
        std::int64_t upTo = -1;
        ListingTouch touch;
    } edits_;
    std::int64_t wholeComputations_ = 0;
    std::set<std::string> refused_;
    PassingWatch watch_;
};

} // namespace norvalle
