#pragma once

#include "core/records/GlobalState.hpp"

#include <set>
#include <string>
#include <string_view>

// Turning records back to an earlier state, as new local writes: the base of undo
// and redo and of the restore of an earlier day. Pure functions; none fails.
namespace norvalle::Restore {

using CollectionSet = std::set<std::string, std::less<>>;

// The nine collections without "settings".
extern const CollectionSet restorableCollections;

// Every record of the named collections whose value differs between `earlier` and
// `later` gets its earlier value back in `state`, stamped (now, deviceId); a record
// that `earlier` lacks is removed from `state` and tombstoned (now, deviceId).
// Records equal in both, opaque records and other tombstones are left alone. With
// "groups" in the set, a built-in group deleted in `later` only is put back.
void restore(const GlobalState& earlier, const GlobalState& later, std::string_view now,
             std::string_view deviceId, const CollectionSet& collections, GlobalState& state);

// `current` turned back to `earlier` over the restorable collections.
GlobalState restoreState(const GlobalState& earlier, const GlobalState& current,
                         std::string_view now, std::string_view deviceId);

// The step of restore for one collection.
template <class T>
void restoreCollection(std::string_view name, StampedMap<T> GlobalState::*field,
                       const GlobalState& earlier, const GlobalState& later, std::string_view now,
                       std::string_view deviceId, GlobalState& state) {
    const StampedMap<T>& earlierRecords = earlier.*field;
    const StampedMap<T>& laterRecords = later.*field;
    StampedMap<T>& records = state.*field;
    auto restoreId = [&](const std::string& id) {
        const auto before = earlierRecords.find(id);
        const auto after = laterRecords.find(id);
        const bool inEarlier = before != earlierRecords.end();
        const bool inLater = after != laterRecords.end();
        if (inEarlier && inLater && before->second.value == after->second.value) {
            return;
        }
        const std::string key = Tombstone::key(name, id);
        if (inEarlier) {
            Stamped<T> written(before->second.value, std::string(now), std::string(deviceId));
            written.unknown = before->second.unknown;
            records.insert_or_assign(id, std::move(written));
            state.tombstones.erase(key);
        } else if (records.erase(id) > 0) {
            state.tombstones.insert_or_assign(key,
                                              Tombstone{std::string(now), std::string(deviceId)});
        }
    };
    for (const auto& [id, record] : earlierRecords) {
        restoreId(id);
    }
    for (const auto& [id, record] : laterRecords) {
        if (!earlierRecords.contains(id)) {
            restoreId(id);
        }
    }
}

} // namespace norvalle::Restore
