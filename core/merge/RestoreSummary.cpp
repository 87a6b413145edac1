/*
 * Counts how an earlier state differs from the current one and converts the counts to and from
 * JSON. In summary, things are first compared by their own records; then addTouchedThings collects
 * the things whose occurrences or anchors differ. Of these, only the ones that isUnchangedThing
 * confirms are added, so a thing is not counted twice.
 */
#include "core/merge/RestoreSummary.hpp"

#include <set>
#include <string>

namespace norvalle::Restore {
namespace {

// The things whose records of one collection differ between the states: each id
// belongs to the thing its earlier record names, else its current record.
template <class T>
void addTouchedThings(const StampedMap<T>& earlier, const StampedMap<T>& current,
                      std::set<std::string>& things) {
    for (const auto& [id, record] : earlier) {
        auto found = current.find(id);
        // Only the values are compared, so a record that was merely stamped anew does not touch
        // its thing.
        if (found == current.end() || !(found->second.value == record.value)) {
            things.insert(record.value.trackerId);
        }
    }
    for (const auto& [id, record] : current) {
        if (!earlier.contains(id)) {
            // Only ids that the earlier state lacks get here. A record that moved from thing t1 to
            // thing t2 was handled above and touches t1 alone.
            things.insert(record.value.trackerId);
        }
    }
}

} // namespace

JSONValue toJSON(const Count& count) {
    JSONValue json = JSONValue::object();
    setMember(json, "back", count.back);
    setMember(json, "gone", count.gone);
    setMember(json, "changed", count.changed);
    return json;
}

// The unnamed argument carries no data; it selects the overload, since functions cannot be
// overloaded by return type alone.
Count fromJSON(const JSONValue& json, std::type_identity<Count>) {
    // The values fill Count by position, and all three have the same type, so a swapped order
    // would still compile.
    return Count{requiredMember<std::int64_t>(json, "back"),
                 requiredMember<std::int64_t>(json, "gone"),
                 requiredMember<std::int64_t>(json, "changed")};
}

JSONValue toJSON(const Summary& summary) {
    JSONValue json = JSONValue::object();
    setMember(json, "things", summary.things);
    setMember(json, "contacts", summary.contacts);
    setMember(json, "events", summary.events);
    setMember(json, "others", summary.others);
    return json;
}

Summary fromJSON(const JSONValue& json, std::type_identity<Summary>) {
    // The first three members are nested Count objects, while "others" is a single number, as
    // toJSON writes them.
    return Summary{requiredMember<Count>(json, "things"), requiredMember<Count>(json, "contacts"),
                   requiredMember<Count>(json, "events"),
                   requiredMember<std::int64_t>(json, "others")};
}

// False also when either state lacks the thing, so true means present in both with equal values.
bool isUnchangedThing(std::string_view trackerId, const GlobalState& first,
                      const GlobalState& second) {
    const std::string id(trackerId);
    auto inFirst = first.trackers.find(id);
    auto inSecond = second.trackers.find(id);
    return inFirst != first.trackers.end() && inSecond != second.trackers.end() &&
           inFirst->second.value == inSecond->second.value;
}

Summary summary(const GlobalState& current, const GlobalState& earlier) {
    Summary result;
    result.things = countChanges(earlier.trackers, current.trackers);
    std::set<std::string> touched;
    addTouchedThings(earlier.occurrences, current.occurrences, touched);
    addTouchedThings(earlier.anchors, current.anchors, touched);
    for (const std::string& thing : touched) {
        // A thing with both a new title and a changed occurrence fails this test and is left to
        // countChanges above. One with only the changed occurrence passes and adds 1 to `changed`.
        if (isUnchangedThing(thing, earlier, current)) {
            ++result.things.changed;
        }
    }
    result.contacts = countChanges(earlier.contacts, current.contacts);
    result.events = countChanges(earlier.events, current.events);
    // The three kinds are folded into one total, so back, gone and changed can't be told apart
    // here.
    result.others = countChanges(earlier.groups, current.groups).total() +
                    countChanges(earlier.groupMembers, current.groupMembers).total() +
                    countChanges(earlier.categories, current.categories).total();
    return result;
}

} // namespace norvalle::Restore
