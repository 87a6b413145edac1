// Which things a swap between two states touches.
#include "app/model/state/ChangedThings.hpp"

namespace norvalle {
namespace {

// Calls differs(key, before record or null, after record or null) for every identifier
// whose value differs, walking both ordered maps once.
template <class T, class Differs>
void forEachDifference(const StampedMap<T>& before, const StampedMap<T>& after, Differs&& differs) {
    auto left = before.begin();
    auto right = after.begin();
    while (left != before.end() || right != after.end()) {
        if (right == after.end() || (left != before.end() && left->first < right->first)) {
            differs(left->first, &left->second.value, nullptr);
            ++left;
        } else if (left == before.end() || right->first < left->first) {
            differs(right->first, nullptr, &right->second.value);
            ++right;
        } else {
            if (!(left->second.value == right->second.value))
                differs(left->first, &left->second.value, &right->second.value);
            ++left;
            ++right;
        }
    }
}

} // namespace

std::set<std::string> changedThingIds(const GlobalState& before, const GlobalState& after) {
    std::set<std::string> changed;
    forEachDifference(
        before.trackers, after.trackers,
        [&](const std::string& id, const Tracker*, const Tracker*) { changed.insert(id); });
    forEachDifference(
        before.occurrences, after.occurrences,
        [&](const std::string&, const OccurrenceRecord* earlier, const OccurrenceRecord* later) {
            changed.insert(earlier ? earlier->trackerId : later->trackerId);
        });
    return changed;
}

} // namespace norvalle
