#pragma once

// What an edit of a few records changes of the listing: the thing records it wrote
// and the things whose occurrences or anchors it wrote. Gathered from the state
// before the edit and again after it, so that a record moved from one thing to
// another touches both.

#include "core/records/GlobalState.hpp"

#include <set>
#include <string>
#include <string_view>

namespace norvalle {

struct ListingTouch {
    // The record ids an edit writes, as its line keys name them.
    struct Records {
        std::set<std::string> trackers;
        std::set<std::string> occurrences;
        std::set<std::string> anchors;
    };

    // The keys of the thing records written.
    std::set<std::string> trackerKeys;
    // The composed ids of the things whose occurrence or anchor records were written.
    std::set<std::string> thingIds;

    // Adds the thing records under `records`, and the things that the occurrence and
    // anchor records under `records` belong to in `state`. Ids without a record in
    // `state` add no thing.
    void note(const GlobalState& state, const Records& records);
    void merge(const ListingTouch& other);
    bool empty() const { return trackerKeys.empty() && thingIds.empty(); }

    // Whether the thing with this id is among `thingIds`, under canonical equivalence.
    bool touchesThing(std::string_view trackerId) const;

    // The form of a thing id that `thingIds` holds: its composed form.
    static std::string thingKey(std::string_view trackerId);
};

} // namespace norvalle
