/*
 * Builds one new state out of a list of whole states. Both overloads of merge that take a list
 * pass pointers to mergeStates, and the constness of those pointers decides whether records are
 * copied or moved out. Legacy names are migrated first, then the tombstones are merged, because
 * the merge of every collection is given the finished tombstones. Known collections, unknown
 * collections and other members follow, and the removal of surplus open occurrences comes last.
 */
#include "core/merge/CollectionFields.hpp"
#include "core/merge/CollectionMerge.hpp"
#include "core/merge/Merge.hpp"
#include "core/records/Contacts.hpp"

#include <set>
#include <type_traits>
#include <utility>

namespace norvalle::Merge {
namespace {

// The states after the legacy-name migration, in list order; a state that needs no
// migration is used in place. States the merge owns are migrated in place.
template <class State> class MigratedStates {
public:
    explicit MigratedStates(const std::vector<State*>& states) {
        // list_ keeps pointers into migrated_, and a reallocation would leave them dangling. One
        // place per state is enough, since a state adds at most one migrated copy.
        migrated_.reserve(states.size());
        for (State* state : states) {
            if (!Contacts::needsMigration(*state)) {
                list_.push_back(state);
            } else if constexpr (std::is_const_v<State>) {
                migrated_.push_back(Contacts::migrateLegacyPeople(*state));
                list_.push_back(&migrated_.back());
            } else {
                *state = Contacts::migrateLegacyPeople(*state);
                // The caller's own state has just been overwritten with its migrated form, so the
                // pointer stays valid and migrated_ stays empty.
                list_.push_back(state);
            }
        }
    }

    const std::vector<State*>& list() const { return list_; }

private:
    // Owns the copies that list_ may point to, so this object has to outlive each use of list().
    std::vector<std::remove_const_t<State>> migrated_;
    std::vector<State*> list_;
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

// A set, so that a collection held by several states is merged once. Known names are left out
// because mergeStates already handles them in its pass over the collection fields.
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

// The merge of the states, each State const (the records are copied) or not (the
// surviving records are taken out of the states).
template <class State> GlobalState mergeStates(const std::vector<State*>& states) {
    const MigratedStates<State> migrated(states);
    // The same states as read-only pointers, in the same order, for the steps that must not change
    // them.
    const std::vector<const GlobalState*> list(migrated.list().begin(), migrated.list().end());
    GlobalState result;
    result.tombstones = mergedTombstones(list);
    forEachCollectionField([&](std::string_view name, auto field) {
        using Map = std::remove_reference_t<decltype(result.*field)>;
        using TypedMap = std::conditional_t<std::is_const_v<State>, const Map, Map>;
        using Value =
            std::remove_cvref_t<decltype(std::declval<typename Map::mapped_type&>().value)>;
        // One map per state, in the order of `list`. When State is not const the maps are
        // writable, which lets mergeCollection take records out of them.
        std::vector<TypedMap*> typedMaps;
        typedMaps.reserve(list.size());
        for (State* state : migrated.list()) {
            typedMaps.push_back(&(state->*field));
        }
        result.*field =
            mergeCollection<Value>(name, typedMaps, list, result.tombstones, result.opaque);
    });
    for (const std::string& name : unknownCollections(list)) {
        // No state has a decoded map for an unknown collection, so the list of maps is empty and
        // std::string merely fills the type parameter.
        mergeCollection<std::string>(name, std::vector<const StampedMap<std::string>*>{}, list,
                                     result.tombstones, result.opaque);
    }
    carryOtherMembers(list, result);
    // Has to follow the merge of the occurrences: if one state holds open occurrence x of a thing
    // and another holds y, the ids differ, so both can survive the merge by id and meet only in
    // the result.
    dedupeOpenOccurrences(result);
    return result;
}

} // namespace

GlobalState merge(const std::vector<GlobalState>& states) {
    std::vector<const GlobalState*> list;
    list.reserve(states.size());
    for (const GlobalState& state : states) {
        list.push_back(&state);
    }
    return mergeStates(list);
}

// Although `states` is an rvalue reference, its elements live on in the caller for the whole call,
// so pointers to them are valid. Their contents must not be relied on afterwards.
GlobalState merge(std::vector<GlobalState>&& states) {
    std::vector<GlobalState*> list;
    list.reserve(states.size());
    for (GlobalState& state : states) {
        list.push_back(&state);
    }
    return mergeStates(list);
}

// `states` is const here, so this picks the overload that copies and leaves the caller's states as
// they were.
GlobalState mergeIncoming(const std::vector<GlobalState>& states) {
    return merge(states);
}

} // namespace norvalle::Merge
