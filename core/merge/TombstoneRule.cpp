/*
 * Settles deletions against each other and against records by stamp alone, where a tie favours the
 * tombstone already in the map.
 */
#include "core/merge/TombstoneRule.hpp"

namespace norvalle::Merge {

void keepGreaterTombstone(TombstoneMap& tombstones, const std::string& key,
                          const Tombstone& tombstone) {
    auto [held, inserted] = tombstones.try_emplace(key, tombstone);
    if (!inserted && stampOf(held->second) < stampOf(tombstone)) {
        held->second = tombstone;
    }
}

bool survivesTombstone(TombstoneMap& tombstones, const std::string& key, StampPair record) {
    auto found = tombstones.find(key);
    if (found == tombstones.end()) {
        return true;
    }
    // An equal stamp falls through to false, so the tombstone stays and the deletion wins.
    if (record > stampOf(found->second)) {
        tombstones.erase(found);
        return true;
    }
    return false;
}

} // namespace norvalle::Merge
