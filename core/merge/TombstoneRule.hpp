#pragma once

#include "core/merge/StampPair.hpp"
#include "core/records/GlobalState.hpp"

#include <string>
#include <string_view>

namespace norvalle::Merge {

inline StampPair stampOf(const Tombstone& tombstone) {
    return {tombstone.deletedAt, tombstone.deletedBy};
}

// Puts `tombstone` under `key` unless the map holds one with an equal or greater
// stamp there: of equal deletions the one held first stays.
void keepGreaterTombstone(TombstoneMap& tombstones, const std::string& key,
                          const Tombstone& tombstone);

// Whether a record stamped `record` survives the tombstone under `key`: only when
// its stamp is strictly greater, and then the tombstone is removed. Without a
// tombstone the record survives.
bool survivesTombstone(TombstoneMap& tombstones, const std::string& key, StampPair record);

} // namespace norvalle::Merge
