/*
 * Builds the stamped records and one-contact states from which the merge tests put together their
 * inputs. The builders take the time and device explicitly, so a test decides each comparison
 * itself and nothing reads a clock. They return values and share nothing but the three constant
 * times.
 */
#pragma once

#include "core/records/GlobalState.hpp"

#include <string>

// Small builders of stamped records and states for the merge tests.
namespace norvalle::mergeFixtures {

// The three times have the same width and differ in one digit, so their order as text is also
// their order in time: t1 < t2 < t3.
inline const std::string t1 = "2025-01-01T10:00:00.001Z";
inline const std::string t2 = "2025-01-01T10:00:00.002Z";
inline const std::string t3 = "2025-01-01T10:00:00.003Z";

// The id goes into the record itself; a test that inserts the record by hand must use the same id
// as the map key.
inline Stamped<Contact> contact(const std::string& id, const std::string& name,
                                const std::string& at, const std::string& by) {
    return Stamped<Contact>(Contact{id, name, {}, {}, {}}, at, by);
}

// A setting is a bare string without an id, so it is known only by the key under which the caller
// inserts it.
inline Stamped<std::string> setting(const std::string& value, const std::string& at,
                                    const std::string& by) {
    return Stamped<std::string>(value, at, by);
}

// A record of any collection kept undecoded: {"value": ..., "updatedAt", "updatedBy"}.
inline OpaqueRecord opaque(const JSONValue& value, const std::string& at, const std::string& by) {
    // The stamp is written twice, into the JSON and into the fields beside it, and the two must
    // agree as they would for a record read from a file.
    JSONValue json = JSONValue::object();
    json.set("value", value);
    json.set("updatedAt", at);
    json.set("updatedBy", by);
    return OpaqueRecord{json, at, by};
}

inline Stamped<OccurrenceRecord> openOccurrence(const std::string& id, const std::string& trackerId,
                                                const std::string& at, const std::string& by) {
    // The outcome is left unset, which is what makes the occurrence open.
    Occurrence occurrence;
    occurrence.id = id;
    return Stamped<OccurrenceRecord>(OccurrenceRecord{trackerId, occurrence}, at, by);
}

inline Stamped<OccurrenceRecord> doneOccurrence(const std::string& id, const std::string& trackerId,
                                                const std::string& at, const std::string& by) {
    // Differs from an open occurrence in its outcome alone, so tests can swap one for the other
    // under the same id.
    Stamped<OccurrenceRecord> record = openOccurrence(id, trackerId, at, by);
    record.value.occurrence.outcome = Outcome::done;
    return record;
}

inline GlobalState withContact(const Stamped<Contact>& record) {
    GlobalState state;
    state.contacts.insert_or_assign(record.value.id, record);
    return state;
}

// One text for a whole state, which lets property tests compare results as strings and print a
// readable difference.
inline std::string canonical(const GlobalState& state) {
    return toJSON(state).canonicalText();
}

} // namespace norvalle::mergeFixtures
