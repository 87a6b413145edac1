#pragma once

#include "core/merge/HeldCopy.hpp"
#include "core/merge/TombstoneRule.hpp"
#include "core/records/GlobalState.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace norvalle::Merge {

// Collection name to the record ids that an incoming state names through its
// tombstones and its undecoded records.
using TouchedIds = std::map<std::string, std::set<std::string>, std::less<>>;

// Recomputes in `result` every id of one collection that `incoming` names (its
// decoded records there and the touched ids), from the own and the incoming decoded
// copies and then the own and the incoming undecoded ones; on equal copies the
// earlier stays. The tombstone rule is that of mergeCollection, against the
// tombstones `result` holds. Every other record is left alone. `collection` is null
// for a collection this version does not know.
template <class T>
void applyIncoming(std::string_view name, StampedMap<T> GlobalState::*collection,
                   const GlobalState& incoming, const GlobalState& own, const TouchedIds& touched,
                   GlobalState& result) {
    const std::string collectionName(name);
    const std::map<std::string, OpaqueRecord>* ownOpaque = nullptr;
    const std::map<std::string, OpaqueRecord>* incomingOpaque = nullptr;
    if (auto found = own.opaque.find(collectionName); found != own.opaque.end()) {
        ownOpaque = &found->second;
    }
    if (auto found = incoming.opaque.find(collectionName); found != incoming.opaque.end()) {
        incomingOpaque = &found->second;
    }
    auto offerOpaque = [](std::optional<HeldCopy<T>>& winner,
                          const std::map<std::string, OpaqueRecord>* map, const std::string& id) {
        if (map == nullptr) {
            return;
        }
        if (auto found = map->find(id); found != map->end()) {
            Copy<T> copy = Copy<T>::opaque(found->second);
            winner ? winner->offer(copy) : void(winner.emplace(copy));
        }
    };
    auto offerTyped = [](std::optional<HeldCopy<T>>& winner, const StampedMap<T>& map,
                         const std::string& id) {
        if (auto found = map.find(id); found != map.end()) {
            Copy<T> copy = Copy<T>::typed(found->second);
            winner ? winner->offer(copy) : void(winner.emplace(copy));
        }
    };
    auto clearInResult = [&](const std::string& id) {
        if (collection != nullptr) {
            (result.*collection).erase(id);
        }
        if (auto found = result.opaque.find(collectionName); found != result.opaque.end()) {
            found->second.erase(id);
            if (found->second.empty()) {
                result.opaque.erase(found);
            }
        }
    };

    auto recompute = [&](const std::string& id) {
        std::optional<HeldCopy<T>> winner;
        if (collection != nullptr) {
            offerTyped(winner, own.*collection, id);
            offerTyped(winner, incoming.*collection, id);
        }
        offerOpaque(winner, ownOpaque, id);
        offerOpaque(winner, incomingOpaque, id);
        // The winner refers into `own` or `incoming`, never into `result`.
        clearInResult(id);
        if (!winner || !survivesTombstone(result.tombstones, collectionName + "/" + id,
                                          winner->copy.stamp())) {
            return;
        }
        if (winner->copy.isTyped()) {
            (result.*collection).insert_or_assign(id, winner->copy.typedRecord());
        } else {
            result.opaque[collectionName].insert_or_assign(id, winner->copy.opaqueRecord());
        }
    };

    if (collection != nullptr) {
        for (const auto& [id, record] : incoming.*collection) {
            recompute(id);
        }
    }
    if (auto ids = touched.find(name); ids != touched.end()) {
        for (const std::string& id : ids->second) {
            if (collection == nullptr || !(incoming.*collection).contains(id)) {
                recompute(id);
            }
        }
    }
}

} // namespace norvalle::Merge
