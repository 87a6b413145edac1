#pragma once

// What the listing keeps of each thing between state revisions: the cycle the engine
// computed for it, its occurrences as the lists read them, the cycle after its booked
// appointment, or the engine's refusal. After an edit of a few records only the
// touched things are computed again; the lists, the display and the agenda order are
// then made again from the kept parts.

#include "app/model/listing/ComputeListing.hpp"
#include "app/model/listing/ListingTouch.hpp"
#include "core/calendar/ListedThing.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace norvalle {

class ListingBasis {
public:
    // Every thing of `state` computed on `now.date` at `now`. `index` must group the
    // occurrences and anchors of `state`.
    ListingBasis(const GlobalState& state, const ThingIndex& index, LocalDateTime now);

    // Computes again, at `now`, the things under `touch`, as `state` (grouped by
    // `index`) holds them after the edit: a thing record no longer in `state` is
    // dropped, a new one is added. `now.date` must be the day the basis was computed on.
    void update(const GlobalState& state, const ThingIndex& index, LocalDateTime now,
                const ListingTouch& touch);

    // The listing of the kept things; `now` is the display's.
    ComputedListing listing(LocalDateTime now) const;

private:
    // Computes the thing under `key` and keeps it in its place among the things, which
    // it returns; none when the engine refuses it.
    std::optional<std::size_t> compute(const std::string& key, const Tracker& tracker,
                                       const ThingIndex& index, LocalDateTime now);
    // Drops the touched things, adding their keys to `keys`.
    void dropTouched(const ListingTouch& touch, std::set<std::string>& keys);
    // Puts the thing just kept at `place` in the agenda order.
    void placeInAgendaOrder(std::size_t place);

    // The things the engine accepted, in ascending id order, then by record key; the
    // three vectors run in parallel.
    std::vector<Engine::ListedThing> things_;
    std::vector<std::string> keys_;
    std::vector<std::optional<Cycle>> nextTimes_;
    // The positions of the things in the agenda order; of two equal in that order, the
    // one earlier among the things first, as a stable sort leaves them.
    std::vector<std::size_t> agendaOrder_;
    // The refused things by id, then record key.
    std::map<std::pair<std::string, std::string>, std::string> refusals_;
};

} // namespace norvalle
