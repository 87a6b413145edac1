/*
 * Builders that put a record, setting, tombstone or undecoded value into a GlobalState for the
 * journal tests. They share a default stamp and device, so states built the same way compare
 * equal, and a test gives another stamp where an edit has to win. An entry already under the key
 * is replaced.
 */
#pragma once

#include "core/records/GlobalState.hpp"

#include <string>

namespace norvalle::fixtures {

inline const std::string at = "2025-03-14T09:26:53.120Z";
inline const std::string later = "2025-03-14T09:26:53.121Z";
inline const std::string device = "mac-0000aaaa";

inline void putContact(GlobalState& state, const std::string& id, const std::string& name = "Anne",
                       const std::string& stamp = at, const std::string& by = device) {
    state.contacts.insert_or_assign(id, Stamped<Contact>(Contact{id, name, {}, {}, {}}, stamp, by));
}

inline void putSetting(GlobalState& state, const std::string& key, const std::string& value) {
    state.settings.insert_or_assign(key, Stamped<std::string>(value, at, device));
}

// Leaves the record itself in place, so a test that means a deletion erases the record as well.
inline void putTombstone(GlobalState& state, const std::string& key, const std::string& stamp = at,
                         const std::string& by = device) {
    state.tombstones.insert_or_assign(key, Tombstone{stamp, by});
}

// The json must hold updatedAt and updatedBy as strings; they are copied out beside the whole
// value.
inline void putOpaque(GlobalState& state, const std::string& collection, const std::string& id,
                      const std::string& json) {
    auto value = JSONValue::parse(json);
    state.opaque[collection].insert_or_assign(
        id, OpaqueRecord{value, value.find("updatedAt")->asString(),
                         value.find("updatedBy")->asString()});
}

// No outcome is set, so the occurrence counts as open.
inline void putOccurrence(GlobalState& state, const std::string& trackerId, const std::string& id) {
    Occurrence occurrence;
    occurrence.id = id;
    state.occurrences.insert_or_assign(
        id, Stamped<OccurrenceRecord>(OccurrenceRecord{trackerId, occurrence}, at, device));
}

inline void putAnchor(GlobalState& state, const std::string& trackerId, const std::string& key) {
    state.anchors.insert_or_assign(
        trackerId + "." + key,
        Stamped<AnchorRecord>(AnchorRecord{trackerId, key, CalendarDate{20000}}, at, device));
}

// Records, a record with its tombstone, a setting and an unknown collection.
inline GlobalState sample() {
    GlobalState state;
    putContact(state, "c1");
    putContact(state, "c2");
    putTombstone(state, "contacts/c2");
    putSetting(state, "theme", "dark");
    putOpaque(state, "future", "f1", R"({"updatedAt":"a","updatedBy":"b"})");
    return state;
}

} // namespace norvalle::fixtures
