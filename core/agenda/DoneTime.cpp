#include "core/agenda/DoneTime.hpp"

#include "core/calendar/DateJSON.hpp"

#include <algorithm>
#include <numeric>

namespace norvalle {

namespace Engine {

namespace {

std::vector<DoneTime> newestFirstInOrder(std::vector<DoneTime> times) {
    std::vector<std::size_t> order(times.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    return newestFirst(times, order);
}

} // namespace

std::vector<DoneTime> doneTimes(const std::vector<ListedThing>& things, CalendarDate today) {
    std::vector<DoneTime> times;
    for (const ListedThing& thing : things) {
        appendDoneTimes(thing.view(), today, times);
    }
    return newestFirstInOrder(std::move(times));
}

std::vector<DoneTime> doneTimes(const std::vector<const ListedThing*>& things, CalendarDate today) {
    std::vector<DoneTime> times;
    for (const ListedThing* thing : things) {
        appendDoneTimes(thing->view(), today, times);
    }
    return newestFirstInOrder(std::move(times));
}

void appendDoneTimes(const ListedThing::View& thing, CalendarDate today,
                     std::vector<DoneTime>& times) {
    const CalendarDate cutoff = today.addingMonths(-12);
    const std::string& trackerId = thing.tracker->id;
    for (const Occurrence& occurrence : *thing.occurrences) {
        if (occurrence.isDone() && occurrence.completedOn && *occurrence.completedOn > cutoff &&
            *occurrence.completedOn <= today) {
            times.push_back({occurrence.id, trackerId, *occurrence.completedOn, false});
        }
    }
    const Cycle& cycle = *thing.cycle;
    if (cycle.presumedDone && cycle.presumedDoneOn && *cycle.presumedDoneOn > cutoff) {
        times.push_back({"presumed-" + trackerId, trackerId, *cycle.presumedDoneOn, true});
    }
}

std::vector<DoneTime> newestFirst(const std::vector<DoneTime>& times,
                                  const std::vector<std::size_t>& order) {
    // Sorted as small keys before any text is copied.
    struct Key {
        CalendarDate day;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(order.size());
    for (std::size_t index : order) {
        keys.push_back({times[index].day, index});
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.day > b.day; });
    std::vector<DoneTime> sorted;
    sorted.reserve(keys.size());
    for (const Key& key : keys) {
        sorted.push_back(times[key.index]);
    }
    return sorted;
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
