/*
 * Leaves at most one open occurrence per tracker. A first pass picks each tracker's keeper, a
 * second gathers the other open entries, and these are then replaced by tombstones; closed
 * occurrences are untouched.
 */
#include "core/merge/Merge.hpp"

#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace norvalle::Merge {
namespace {

using Entry = StampedMap<OccurrenceRecord>::value_type;

bool isOpen(const Entry& entry) {
    return entry.second.value.occurrence.isOpen();
}

// Compares the stamp first and the record id last; ids are unique in the map, so two entries never
// tie and the choice does not depend on walking order.
std::tuple<std::string_view, std::string_view, std::string_view> keeperOrder(const Entry& entry) {
    return {entry.second.updatedAt, entry.second.updatedBy, entry.first};
}

} // namespace

void dedupeOpenOccurrences(GlobalState& state) {
    std::unordered_map<std::string_view, const Entry*> keepers;
    bool duplicates = false;
    for (const Entry& entry : state.occurrences) {
        if (!isOpen(entry)) {
            continue;
        }
        auto [keeper, inserted] = keepers.try_emplace(entry.second.value.trackerId, &entry);
        if (!inserted) {
            duplicates = true;
            if (keeperOrder(*keeper->second) < keeperOrder(entry)) {
                keeper->second = &entry;
            }
        }
    }
    if (!duplicates) {
        return;
    }
    // The keys of `keepers` point into the records: find every loser first, then
    // remove them.
    std::vector<StampedMap<OccurrenceRecord>::iterator> losers;
    for (auto entry = state.occurrences.begin(); entry != state.occurrences.end(); ++entry) {
        // The lookup cannot fail, as the first pass entered the tracker of every open entry.
        if (isOpen(*entry) && keepers.at(entry->second.value.trackerId) != &*entry) {
            losers.push_back(entry);
        }
    }
    for (auto loser : losers) {
        // Written before the erase because it reads the loser. It carries the loser's own stamp,
        // so only a strictly newer copy outlives it in a merge.
        state.tombstones.insert_or_assign(
            Tombstone::key("occurrences", loser->first),
            Tombstone{loser->second.updatedAt, loser->second.updatedBy});
        state.occurrences.erase(loser);
    }
}

} // namespace norvalle::Merge
