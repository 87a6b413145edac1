#pragma once

#include "core/merge/HeldCopy.hpp"
#include "core/merge/TombstoneRule.hpp"
#include "core/records/GlobalState.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace norvalle::Merge {

// Merges one collection over several states: for every record id the greatest copy
// among the decoded records of `typedMaps` (one per state, in state order) and then
// the undecoded records that `states` keep under `name`; on equal copies the first
// met stays. A winner that is not strictly newer than its tombstone in `tombstones`
// is dropped; one that is newer removes the tombstone. Returns the surviving decoded
// records; undecoded survivors go into `opaque` under `name`. A collection this
// version does not know is merged with no typed maps.
template <class T>
StampedMap<T> mergeCollection(std::string_view name,
                              const std::vector<const StampedMap<T>*>& typedMaps,
                              const std::vector<const GlobalState*>& states,
                              TombstoneMap& tombstones, OpaqueCollections& opaque) {
    std::vector<const std::map<std::string, OpaqueRecord>*> opaqueMaps;
    std::size_t copies = 0;
    for (const StampedMap<T>* map : typedMaps) {
        copies += map->size();
    }
    for (const GlobalState* state : states) {
        auto found = state->opaque.find(std::string(name));
        if (found != state->opaque.end()) {
            opaqueMaps.push_back(&found->second);
            copies += found->second.size();
        }
    }

    std::unordered_map<std::string_view, HeldCopy<T>> held;
    held.reserve(copies);
    auto offer = [&held](std::string_view id, Copy<T> copy) {
        auto [entry, inserted] = held.try_emplace(id, copy);
        if (!inserted) {
            entry->second.offer(copy);
        }
    };
    for (const StampedMap<T>* map : typedMaps) {
        for (const auto& [id, record] : *map) {
            offer(id, Copy<T>::typed(record));
        }
    }
    for (const auto* map : opaqueMaps) {
        for (const auto& [id, record] : *map) {
            offer(id, Copy<T>::opaque(record));
        }
    }

    std::vector<std::pair<std::string_view, const Stamped<T>*>> typedSurvivors;
    typedSurvivors.reserve(held.size());
    std::string key = std::string(name) + "/";
    const std::size_t prefixLength = key.size();
    for (const auto& [id, winner] : held) {
        key.resize(prefixLength);
        key.append(id);
        if (!survivesTombstone(tombstones, key, winner.copy.stamp())) {
            continue;
        }
        if (winner.copy.isTyped()) {
            typedSurvivors.emplace_back(id, &winner.copy.typedRecord());
        } else {
            opaque[std::string(name)].insert_or_assign(std::string(id), winner.copy.opaqueRecord());
        }
    }

    std::ranges::sort(typedSurvivors, {}, &std::pair<std::string_view, const Stamped<T>*>::first);
    StampedMap<T> merged;
    for (const auto& [id, record] : typedSurvivors) {
        merged.emplace_hint(merged.end(), std::string(id), *record);
    }
    return merged;
}

} // namespace norvalle::Merge
