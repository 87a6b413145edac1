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
    // Collected as small entries and sorted before any text is copied.
    struct Entry {
        CalendarDate day;
        const std::string* id; // the occurrence id, or null for a presumed completion
        const std::string* trackerId;
    };
    const CalendarDate cutoff = today.addingMonths(-12);
    std::vector<Entry> entries;
    for (const ListedThing* thing : things) {
        const std::string& trackerId = thing->tracker.id;
        for (const Occurrence& occurrence : thing->occurrences) {
            if (occurrence.isDone() && occurrence.completedOn && *occurrence.completedOn > cutoff &&
                *occurrence.completedOn <= today) {
                entries.push_back({*occurrence.completedOn, &occurrence.id, &trackerId});
            }
        }
        const Cycle& cycle = thing->cycle;
        if (cycle.presumedDone && cycle.presumedDoneOn && *cycle.presumedDoneOn > cutoff) {
            entries.push_back({*cycle.presumedDoneOn, nullptr, &trackerId});
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.day > b.day; });
    std::vector<DoneTime> times;
    times.reserve(entries.size());
    for (const Entry& entry : entries) {
        if (entry.id != nullptr) {
            times.push_back({*entry.id, *entry.trackerId, entry.day, false});
        } else {
            times.push_back({"presumed-" + *entry.trackerId, *entry.trackerId, entry.day, true});
        }
    }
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
