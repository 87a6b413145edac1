#pragma once

// The model's cached listing: computed on the first read after the state, the day or
// the passing revision changed, and shared by every read in between. Each
// computation re-arms the passing watch.

#include "app/model/listing/ComputeListing.hpp"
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

    const PassingWatch& passingWatch() const { return watch_; }

private:
    void reportNewRefusals(const std::vector<ListingRefusal>& refusals);

    struct Cached {
        Key key;
        std::shared_ptr<const Listing> listing;
    };
    std::optional<Cached> cached_;
    std::set<std::string> refused_;
    PassingWatch watch_;
};

} // namespace norvalle
