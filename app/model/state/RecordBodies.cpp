// The commit bodies of action results, copy uids and single settings.
#include "app/model/state/RecordBodies.hpp"

#include "core/records/RecordEdits.hpp"

namespace norvalle::RecordBodies {

Commit::Body actionChanges(std::string trackerId, BookingEvents::Changes changes) {
    return [trackerId = std::move(trackerId), changes = std::move(changes)](
               GlobalState& state, const std::string& stamp, const std::string& deviceId) {
        setOccurrences(state, trackerId, changes.occurrences, stamp, deviceId);
        for (const Event& event : changes.events)
            putEvent(state, event, stamp, deviceId);
        for (const std::string& eventId : changes.deleted)
            deleteEvent(state, eventId, stamp, deviceId);
    };
}

Commit::Body copyUids(std::map<std::string, std::string> uids) {
    return [uids = std::move(uids)](GlobalState& state, const std::string& stamp,
                                    const std::string& deviceId) {
        for (const auto& [eventId, uid] : uids) {
            auto stored = state.events.find(eventId);
            if (stored == state.events.end())
                continue;
            Event event = stored->second.value;
            event.copyUid = uid;
            putEvent(state, event, stamp, deviceId);
        }
    };
}

Commit::Body setting(std::string key, std::optional<std::string> text) {
    return [key = std::move(key), text = std::move(text)](
               GlobalState& state, const std::string& stamp, const std::string& deviceId) {
        setSetting(state, key, text, stamp, deviceId);
    };
}

} // namespace norvalle::RecordBodies
