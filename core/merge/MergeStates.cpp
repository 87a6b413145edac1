#include "core/merge/CollectionFields.hpp"
#include "core/merge/CollectionMerge.hpp"
#include "core/merge/Merge.hpp"
#include "core/records/Contacts.hpp"

#include <set>

namespace norvalle::Merge {
namespace {

// The states after the legacy-name migration, in list order; a state that needs no
// migration is used in place.
class MigratedStates {
public:
    explicit MigratedStates(const std::vector<GlobalState>& states) {
        migrated_.reserve(states.size());
        for (const GlobalState& state : states) {
            if (Contacts::needsMigration(state)) {
                migrated_.push_back(Contacts::migrateLegacyPeople(state));
                list_.push_back(&migrated_.back());
            } else {
                list_.push_back(&state);
            }
        }
    }

    const std::vector<const GlobalState*>& list() const { return list_; }

private:
    std::vector<GlobalState> migrated_;
    std::vector<const GlobalState*> list_;
};

TombstoneMap mergedTombstones(const std::vector<const GlobalState*>& states) {
    TombstoneMap merged;
    for (const GlobalState* state : states) {
        for (const auto& [key, tombstone] : state->tombstones) {
            keepGreaterTombstone(merged, key, tombstone);
        }
    }
    return merged;
}

std::set<std::string> unknownCollections(const std::vector<const GlobalState*>& states) {
    std::set<std::string> names;
    for (const GlobalState* state : states) {
        for (const auto& [name, records] : state->opaque) {
            if (!isKnownCollection(name)) {
                names.insert(name);
            }
        }
    }
    return names;
}

// Members that a newer writer stored outside the collections: kept, the first
// state's value where several states hold one.
void carryOtherMembers(const std::vector<const GlobalState*>& states, GlobalState& result) {
    for (const GlobalState* state : states) {
        for (const auto& [name, value] : state->otherMembers) {
            result.otherMembers.try_emplace(name, value);
        }
    }
}

} // namespace

GlobalState merge(const std::vector<GlobalState>& states) {
    const MigratedStates migrated(states);
    const std::vector<const GlobalState*>& list = migrated.list();
    GlobalState result;
    result.tombstones = mergedTombstones(list);
    forEachCollectionField([&](std::string_view name, auto field) {
        using Map = std::remove_reference_t<decltype(result.*field)>;
        std::vector<const Map*> typedMaps;
        typedMaps.reserve(list.size());
        for (const GlobalState* state : list) {
            typedMaps.push_back(&(state->*field));
        }
        result.*field = mergeCollection(name, typedMaps, list, result.tombstones, result.opaque);
    });
    for (const std::string& name : unknownCollections(list)) {
        mergeCollection<std::string>(name, {}, list, result.tombstones, result.opaque);
    }
    carryOtherMembers(list, result);
    dedupeOpenOccurrences(result);
    return result;
}

GlobalState mergeIncoming(const std::vector<GlobalState>& states) {
    return merge(states);
}

} // namespace norvalle::Merge
