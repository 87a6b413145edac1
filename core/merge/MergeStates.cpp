#include "core/base/ChunkedWork.hpp"
#include "core/merge/CollectionFields.hpp"
#include "core/merge/CollectionMerge.hpp"
#include "core/merge/Merge.hpp"
#include "core/merge/MergeOnThreads.hpp"
#include "core/records/Contacts.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace norvalle::Merge {
namespace {

// The states after the legacy-name migration, in list order; a state that needs no
// migration is used in place. States the merge owns are migrated in place.
template <class State> class MigratedStates {
public:
    explicit MigratedStates(const std::vector<State*>& states) {
        migrated_.reserve(states.size());
        for (State* state : states) {
            if (!Contacts::needsMigration(*state)) {
                list_.push_back(state);
            } else if constexpr (std::is_const_v<State>) {
                migrated_.push_back(Contacts::migrateLegacyPeople(*state));
                list_.push_back(&migrated_.back());
            } else {
                *state = Contacts::migrateLegacyPeople(*state);
                list_.push_back(state);
            }
        }
    }

    const std::vector<State*>& list() const { return list_; }

private:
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

// The tombstones under the keys of collection `name`, taken out of `tombstones`.
TombstoneMap takeCollectionTombstones(TombstoneMap& tombstones, std::string_view name) {
    std::string bound = std::string(name) + "/";
    auto at = tombstones.lower_bound(bound);
    // '0' follows '/': the keys of the collection lie before "name0".
    bound.back() = '0';
    const auto end = tombstones.lower_bound(bound);
    TombstoneMap taken;
    while (at != end) {
        taken.insert(taken.end(), tombstones.extract(at++));
    }
    return taken;
}

// One known collection's merge, with the tombstones of its keys and the undecoded
// survivors of its own, so that collections can be merged side by side.
struct CollectionJob {
    TombstoneMap tombstones;
    OpaqueCollections opaque;
    std::size_t records = 0;
    std::function<void(CollectionJob&)> merge;
};

// Below this many records in all, threads would cost a merge more than they save.
constexpr std::size_t sideBySideFrom = 20'000;

// Runs the jobs on up to `threads` threads (0: the machine's), the largest first.
void mergeSideBySide(std::vector<CollectionJob>& jobs, std::size_t threads) {
    std::vector<CollectionJob*> largestFirst;
    for (CollectionJob& job : jobs) {
        largestFirst.push_back(&job);
    }
    std::ranges::stable_sort(largestFirst, std::greater<>(),
                             [](const CollectionJob* job) { return job->records; });
    const ChunkedWork work(largestFirst.size(), WorkThreads{threads, 1}, 1);
    work.run([&](std::size_t, std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t index = begin; index < end; ++index) {
            largestFirst[index]->merge(*largestFirst[index]);
        }
    });
}

// The merge of the states, each State const (the records are copied) or not (the
// surviving records are taken out of the states).
// With `threads` absent, one thread for small states and the machine's for large ones.
template <class State>
GlobalState mergeStates(const std::vector<State*>& states, std::optional<std::size_t> threads) {
    const MigratedStates<State> migrated(states);
    const std::vector<const GlobalState*> list(migrated.list().begin(), migrated.list().end());
    GlobalState result;
    result.tombstones = mergedTombstones(list);
    std::vector<CollectionJob> jobs;
    forEachCollectionField([&](std::string_view name, auto field) {
        using Map = std::remove_reference_t<decltype(result.*field)>;
        using TypedMap = std::conditional_t<std::is_const_v<State>, const Map, Map>;
        using Value =
            std::remove_cvref_t<decltype(std::declval<typename Map::mapped_type&>().value)>;
        CollectionJob& job = jobs.emplace_back();
        job.tombstones = takeCollectionTombstones(result.tombstones, name);
        for (const GlobalState* state : list) {
            job.records += (state->*field).size();
        }
        job.merge = [&migrated, &list, &result, name, field](CollectionJob& own) {
            std::vector<TypedMap*> typedMaps;
            typedMaps.reserve(list.size());
            for (State* state : migrated.list()) {
                typedMaps.push_back(&(state->*field));
            }
            result.*field =
                mergeCollection<Value>(name, typedMaps, list, own.tombstones, own.opaque);
        };
    });
    std::size_t records = 0;
    for (const CollectionJob& job : jobs) {
        records += job.records;
    }
    mergeSideBySide(jobs, threads.value_or(records >= sideBySideFrom ? 0 : 1));
    for (CollectionJob& job : jobs) {
        result.tombstones.merge(job.tombstones);
        result.opaque.merge(job.opaque);
    }
    for (const std::string& name : unknownCollections(list)) {
        mergeCollection<std::string>(name, std::vector<const StampedMap<std::string>*>{}, list,
                                     result.tombstones, result.opaque);
    }
    carryOtherMembers(list, result);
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
    return mergeStates(list, std::nullopt);
}

GlobalState merge(std::vector<GlobalState>&& states) {
    std::vector<GlobalState*> list;
    list.reserve(states.size());
    for (GlobalState& state : states) {
        list.push_back(&state);
    }
    return mergeStates(list, std::nullopt);
}

GlobalState mergeOnThreads(const std::vector<GlobalState>& states, std::size_t threads) {
    std::vector<const GlobalState*> list;
    list.reserve(states.size());
    for (const GlobalState& state : states) {
        list.push_back(&state);
    }
    return mergeStates(list, threads);
}

GlobalState mergeIncoming(const std::vector<GlobalState>& states) {
    return merge(states);
}

} // namespace norvalle::Merge
