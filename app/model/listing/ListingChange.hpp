#pragma once

// What a change of the state, of today or of the passing of time changed of the
// listing: either every thing, or the things with these ids. The model tells it so
// that a view redraws only the rows of the things told.

#include "app/model/listing/ListingTouch.hpp"
#include "core/records/GlobalState.hpp"

#include <set>
#include <string>
#include <string_view>

namespace norvalle {

struct ListingChange {
    // Every thing may stand elsewhere: a state set whole, another today, a passing.
    bool everyThing = false;
    // The composed ids (ListingTouch::thingKey) of the things changed, when not every
    // thing is.
    std::set<std::string> thingIds;

    static ListingChange ofEveryThing() { return {.everyThing = true, .thingIds = {}}; }

    // Adds the things under `touch` as `state` holds them: the thing records'
    // ids and the things of the written occurrences and anchors. Noted before and
    // after an edit, a thing record whose id the edit changed or removed is kept.
    void note(const GlobalState& state, const ListingTouch& touch);

    bool empty() const { return !everyThing && thingIds.empty(); }
    // Whether the thing with this id is changed, under canonical equivalence.
    bool touches(std::string_view thingId) const;

    bool operator==(const ListingChange&) const = default;
};

} // namespace norvalle
