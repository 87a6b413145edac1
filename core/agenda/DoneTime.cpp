#include "core/agenda/DoneTime.hpp"

#include "core/calendar/DateJSON.hpp"

#include <algorithm>

namespace norvalle {

namespace Engine {

std::vector<DoneTime> doneTimes(const std::vector<ListedThing>& things, CalendarDate today) {
    std::vector<const ListedThing*> visited;
    visited.reserve(things.size());
    for (const ListedThing& thing : things) {
        visited.push_back(&thing);
    }
    return doneTimes(visited, today);
}

std::vector<DoneTime> doneTimes(const std::vector<const ListedThing*>& things, CalendarDate today) {
    const CalendarDate cutoff = today.addingMonths(-12);
    std::vector<DoneTime> times;
    for (const ListedThing* listed : things) {
        const ListedThing& thing = *listed;
        const std::string& trackerId = thing.tracker.id;
        for (const Occurrence& occurrence : thing.occurrences) {
            if (occurrence.isDone() && occurrence.completedOn && *occurrence.completedOn > cutoff &&
                *occurrence.completedOn <= today) {
                times.push_back({occurrence.id, trackerId, *occurrence.completedOn, false});
            }
        }
        const Cycle& cycle = thing.cycle;
        if (cycle.presumedDone && cycle.presumedDoneOn && *cycle.presumedDoneOn > cutoff) {
            times.push_back({"presumed-" + trackerId, trackerId, *cycle.presumedDoneOn, true});
        }
    }
    std::stable_sort(times.begin(), times.end(),
                     [](const DoneTime& a, const DoneTime& b) { return a.day > b.day; });
    return times;
}

} // namespace Engine

JSONValue toJSON(const DoneTime& doneTime) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", doneTime.id);
    setMember(json, "trackerId", doneTime.trackerId);
    setMember(json, "day", doneTime.day);
    setMember(json, "isPresumed", doneTime.isPresumed);
    return json;
}

DoneTime fromJSON(const JSONValue& json, std::type_identity<DoneTime>) {
    return {requiredMember<std::string>(json, "id"), requiredMember<std::string>(json, "trackerId"),
            requiredMember<CalendarDate>(json, "day"), requiredMember<bool>(json, "isPresumed")};
}

} // namespace norvalle
