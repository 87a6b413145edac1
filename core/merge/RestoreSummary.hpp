#pragma once

#include "core/records/GlobalState.hpp"

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace norvalle::Restore {

// How many records restoring an earlier state would bring back, remove and revert.
struct Count {
    std::int64_t back = 0;
    std::int64_t gone = 0;
    std::int64_t changed = 0;

    bool isEmpty() const { return back == 0 && gone == 0 && changed == 0; }
    std::int64_t total() const { return back + gone + changed; }
    bool operator==(const Count&) const = default;
};

// What restoring would change, by kind: things (counting changed occurrences and
// anchors as a change of their thing), contacts, own events, and the groups,
// memberships and categories together. Settings are not counted.
struct Summary {
    Count things;
    Count contacts;
    Count events;
    std::int64_t others = 0;

    bool isEmpty() const {
        return things.isEmpty() && contacts.isEmpty() && events.isEmpty() && others == 0;
    }
    bool operator==(const Summary&) const = default;
};

JSONValue toJSON(const Count& count);
// All three members required.
Count fromJSON(const JSONValue& json, std::type_identity<Count>);
JSONValue toJSON(const Summary& summary);
// All four members required.
Summary fromJSON(const JSONValue& json, std::type_identity<Summary>);

// The records of one collection by value (stamps ignored): held only by `earlier`
// are back, only by `current` gone, by both with different values changed.
template <class T> Count countChanges(const StampedMap<T>& earlier, const StampedMap<T>& current) {
    Count count;
    for (const auto& [id, record] : earlier) {
        auto found = current.find(id);
        if (found == current.end()) {
            ++count.back;
        } else if (!(found->second.value == record.value)) {
            ++count.changed;
        }
    }
    for (const auto& [id, record] : current) {
        if (!earlier.contains(id)) {
            ++count.gone;
        }
    }
    return count;
}

// Both states hold the thing with equal values.
bool isUnchangedThing(std::string_view trackerId, const GlobalState& first,
                      const GlobalState& second);

Summary summary(const GlobalState& current, const GlobalState& earlier);

} // namespace norvalle::Restore
