// Picking the records of a few things out of a state.
#include "app/model/state/ThingRecords.hpp"

namespace norvalle {
namespace {

// Copies the records of `from` whose trackerId is one of `thingIds` into `into`.
template <class Record>
void copyNaming(const StampedMap<Record>& from, const std::set<std::string>& thingIds,
                StampedMap<Record>& into) {
    for (const auto& entry : from) {
        if (thingIds.contains(entry.second.value.trackerId))
            into.insert(into.end(), entry);
    }
}

} // namespace

GlobalState thingRecords(const GlobalState& state, const std::set<std::string>& thingIds) {
    GlobalState records;
    if (thingIds.empty())
        return records;
    for (const std::string& id : thingIds) {
        if (const auto thing = state.trackers.find(id); thing != state.trackers.end())
            records.trackers.insert(records.trackers.end(), *thing);
    }
    copyNaming(state.occurrences, thingIds, records.occurrences);
    copyNaming(state.anchors, thingIds, records.anchors);
    return records;
}

} // namespace norvalle
