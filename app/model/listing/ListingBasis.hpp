#pragma once

// What the listing keeps of each thing between state revisions: the cycle the engine
// computed for it, its occurrences as the lists read them, the cycle after its booked
// appointment and its part of the booking display, or the engine's refusal. After an edit of a few
// records only the touched things are computed again; the lists, the display and the agenda order
// are then made again from the kept parts.

#include "app/model/listing/ComputeListing.hpp"
#include "app/model/listing/ListingTouch.hpp"
#include "core/agenda/Lists.hpp"
#include "core/bookings/BookingDisplay.hpp"
#include "core/calendar/ListedThing.hpp"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace norvalle {

class ListingBasis {
public:
    // Every thing of `state` computed on `now.date` at `now`, the things spread over
    // `threads`. `index` must group the occurrences and anchors of `state`.
    ListingBasis(const GlobalState& state, const ThingIndex& index, LocalDateTime now,
                 Engine::ListingThreads threads = {});

    // Computes again, at `now`, the things under `touch`, as `state` (grouped by
    // `index`) holds them after the edit: a thing record no longer in `state` is
    // dropped, a new one is added. `now.date` must be the day the basis was computed on.
    void update(const GlobalState& state, const ThingIndex& index, LocalDateTime now,
                const ListingTouch& touch);

    // The listing of the kept things.
    ComputedListing listing() const;
    // Makes `previous`, the listing last made from this basis before its last update,
    // the listing of the kept things, taking over its entries of the things the update
    // kept; a failure leaves `previous` unusable. Returns the refusals.
    std::vector<ListingRefusal> renew(Listing& previous) const;

private:
    // Computes the thing under `key` and keeps it in its place among the things, which
    // it returns; none when the engine refuses it.
    std::optional<std::size_t> compute(const std::string& key, const Tracker& tracker,
                                       const ThingIndex& index, LocalDateTime now);
    // Drops the touched things, adding their keys to `keys`.
    void dropTouched(const ListingTouch& touch, std::set<std::string>& keys);
    // Puts the thing just kept at `place` in the agenda order.
    void placeInAgendaOrder(std::size_t place);
    std::map<std::string, Cycle> nextTimes() const;
    // The lists of the kept things.
    Lists lists() const;
    std::vector<ListingRefusal> refusals() const;

    CalendarDate today_;
    // The things the engine accepted, in ascending id order, then by record key; the
    // three vectors run in parallel.
    std::vector<std::shared_ptr<const Engine::ListedThing>> things_;
    std::vector<std::string> keys_;
    std::vector<std::optional<Cycle>> nextTimes_;
    // What each thing adds to the booking display.
    std::vector<BookingEvents::Display> displays_;
    // The positions of the things in the agenda order; of two equal in that order, the
    // one earlier among the things first, as a stable sort leaves them.
    std::vector<std::size_t> agendaOrder_;
    // For each thing, its place in the agenda order before the last update; `none` for
    // a thing the update computed.
    std::vector<std::size_t> previousPlace_;
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    // The ids of the things the last update dropped or computed.
    std::set<std::string> changedIds_;
    // The refused things by id, then record key.
    std::map<std::pair<std::string, std::string>, std::string> refusals_;
};

} // namespace norvalle
