/*
 * Turns the chosen collections of a state back to their earlier values. restore runs
 * restoreCollection on each of them, then restoreBuiltInGroups, which relies on the first pass
 * having put back the group records that the earlier state held. restoreState applies this to a
 * copy, so the comparison still reads an unchanged current state.
 */
#include "core/merge/Restore.hpp"

#include "core/merge/CollectionFields.hpp"

namespace norvalle::Restore {
namespace {

// A built-in group that `later` deleted and `earlier` did not, and that the state
// holds no record of, is put back with no name and the first place.
void restoreBuiltInGroups(const GlobalState& earlier, const GlobalState& later,
                          std::string_view now, std::string_view deviceId, GlobalState& state) {
    for (std::string_view id : ContactGroup::builtInIds) {
        const std::string key = Tombstone::key("groups", id);
        // What remains is a built-in group that the earlier state held neither as a record nor as
        // deleted; had it held a record, restoreCollection would have written it to `state`
        // already.
        if (!later.tombstones.contains(key) || earlier.tombstones.contains(key) ||
            state.groups.contains(std::string(id))) {
            continue;
        }
        state.groups.insert_or_assign(
            std::string(id), Stamped<ContactGroup>(ContactGroup{std::string(id), std::nullopt, 0},
                                                   std::string(now), std::string(deviceId)));
        // As in restoreCollection, the tombstone goes when the record returns, so the state does
        // not hold both for one key.
        state.tombstones.erase(key);
    }
}

} // namespace

// The names have to match those that forEachCollectionField passes; a name that matches none is
// silently skipped.
const CollectionSet restorableCollections{"contacts", "groups",      "groupMembers", "categories",
                                          "trackers", "occurrences", "anchors",      "events"};

void restore(const GlobalState& earlier, const GlobalState& later, std::string_view now,
             std::string_view deviceId, const CollectionSet& collections, GlobalState& state) {
    Merge::forEachCollectionField([&](std::string_view name, auto field) {
        if (collections.contains(name)) {
            restoreCollection(name, field, earlier, later, now, deviceId, state);
        }
    });
    if (collections.contains("groups")) {
        restoreBuiltInGroups(earlier, later, now, deviceId, state);
    }
}

GlobalState restoreState(const GlobalState& earlier, const GlobalState& current,
                         std::string_view now, std::string_view deviceId) {
    GlobalState state = current;
    restore(earlier, current, now, deviceId, restorableCollections, state);
    return state;
}

} // namespace norvalle::Restore
