// The commit bodies of action results, copy uids and single settings.
#include "app/model/state/RecordBodies.hpp"

#include "core/journal/LineKey.hpp"
#include "core/records/RecordEdits.hpp"
#include "core/text/UnicodeText.hpp"

namespace norvalle::RecordBodies {

Commit::Body actionChanges(std::string trackerId, BookingEvents::Changes changes) {
    return [trackerId = std::move(trackerId), changes = std::move(changes)](
               GlobalState& state, const std::string& stamp, const std::string& deviceId) {
        // The occurrences are settled before the events. Deletions come last, so an event named
        // both in events and in deleted ends up deleted.
        setOccurrences(state, trackerId, changes.occurrences, stamp, deviceId);
        for (const Event& event : changes.events)
            putEvent(state, event, stamp, deviceId);
        for (const std::string& eventId : changes.deleted)
            deleteEvent(state, eventId, stamp, deviceId);
    };
}

// Works out, before the body runs, which lines it may touch. The result holds only if the thing's
// occurrences can be reached by their own ids, so each one is checked against the state first.
std::optional<LineKeys> actionScope(const GlobalState& state, const std::string& trackerId,
                                    const std::vector<Occurrence>& stored,
                                    const BookingEvents::Changes& changes) {
    LineKeys scope;
    for (const Occurrence& occurrence : stored) {
        auto record = state.occurrences.find(occurrence.id);
        // The record under the occurrence's id must exist, belong to this thing and hold this very
        // occurrence. Otherwise the line key built from the id would name the wrong record, or
        // none.
        if (record == state.occurrences.end() ||
            !text::canonicallyEqual(record->second.value.trackerId, trackerId) ||
            !(record->second.value.occurrence == occurrence))
            return std::nullopt;
        // Keys are unique in the scope, so two stored occurrences sharing one id add a single key:
        // the scope then has size 1 against 2 stored, and the size check below gives none.
        scope.insert(recordLineKey("occurrences", occurrence.id));
    }
    // Two of the thing's records under one occurrence id: one is kept under another key.
    if (scope.size() != stored.size())
        return std::nullopt;
    // The stored lines are already in, which covers the occurrences the action deletes; this adds
    // those it creates. An occurrence in both lists adds nothing new.
    for (const Occurrence& occurrence : changes.occurrences)
        scope.insert(recordLineKey("occurrences", occurrence.id));
    for (const Event& event : changes.events)
        scope.insert(recordLineKey("events", event.id));
    // Deleted events are in the scope even when the state does not hold them, as that is only
    // found out when the body runs.
    for (const std::string& eventId : changes.deleted)
        scope.insert(recordLineKey("events", eventId));
    return scope;
}

Commit::ScopedBody copyUids(std::map<std::string, std::string> uids) {
    // The scope is filled from the map before the map is moved into the body below.
    LineKeys scope;
    for (const auto& [eventId, uid] : uids)
        scope.insert(recordLineKey("events", eventId));
    return {std::move(scope), [uids = std::move(uids)](GlobalState& state, const std::string& stamp,
                                                       const std::string& deviceId) {
                for (const auto& [eventId, uid] : uids) {
                    // Looked up when the body runs, not when it is made: an event may have been
                    // deleted in between, and its uid is then dropped without creating a record.
                    auto stored = state.events.find(eventId);
                    if (stored == state.events.end())
                        continue;
                    // The uid is set on a copy, so that putEvent still finds the stored event
                    // unchanged to compare with. Set in place, the two would be equal and no write
                    // would be seen.
                    Event event = stored->second.value;
                    event.copyUid = uid;
                    putEvent(state, event, stamp, deviceId);
                }
            }};
}

Commit::ScopedBody setting(std::string key, std::optional<std::string> text) {
    // Built while the key is still intact, since the key is moved into the body next.
    LineKeys scope{recordLineKey("settings", key)};
    return {std::move(scope),
            [key = std::move(key), text = std::move(text)](
                GlobalState& state, const std::string& stamp, const std::string& deviceId) {
                setSetting(state, key, text, stamp, deviceId);
            }};
}

} // namespace norvalle::RecordBodies
