// The commit bodies of deleting things, contacts and groups.
#include "app/model/state/DeletionBodies.hpp"

#include "core/bookings/OpenAppointmentEvents.hpp"
#include "core/records/RecordEdits.hpp"
#include "core/records/ThingIndex.hpp"

namespace norvalle::DeletionBodies {

void deleteOpenAppointmentEvents(GlobalState& state, const std::vector<std::string>& thingIds,
                                 CalendarDate today, const std::string& stamp,
                                 const std::string& deviceId) {
    std::vector<Occurrence> occurrences;
    // One index serves all the things. Their occurrences are gathered before the first deletion,
    // so the index is read only while the state is still as it was built from.
    const ThingIndex index(state);
    for (const std::string& thingId : thingIds) {
        auto ofThing = index.occurrences(thingId);
        occurrences.insert(occurrences.end(), std::make_move_iterator(ofThing.begin()),
                           std::make_move_iterator(ofThing.end()));
    }
    for (const std::string& eventId : BookingEvents::openAppointmentEventIds(occurrences, today))
        deleteEvent(state, eventId, stamp, deviceId);
}

Commit::Body thingDeletion(std::string trackerId, CalendarDate today) {
    // The body owns its copies of the id and the day, so it can run after this call has returned
    // and still uses the day it was made with.
    return [trackerId = std::move(trackerId), today](GlobalState& state, const std::string& stamp,
                                                     const std::string& deviceId) {
        // The events go first: they are found through the thing's occurrences, which deleteTracker
        // removes. In the other order no open appointment would be left to lead to its event.
        deleteOpenAppointmentEvents(state, {trackerId}, today, stamp, deviceId);
        deleteTracker(state, trackerId, stamp, deviceId);
    };
}

Commit::Body contactOrGroupDeletion(std::vector<std::string> thingIds, CalendarDate today,
                                    std::string id, DeletionRule rule) {
    return [thingIds = std::move(thingIds), today, id = std::move(id),
            rule](GlobalState& state, const std::string& stamp, const std::string& deviceId) {
        // The same order as in thingDeletion, for the same reason: the rule takes the things away,
        // and their occurrences are needed to find the events.
        deleteOpenAppointmentEvents(state, thingIds, today, stamp, deviceId);
        rule(state, id, stamp, deviceId);
    };
}

} // namespace norvalle::DeletionBodies
