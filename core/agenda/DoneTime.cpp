#include "core/agenda/DoneTime.hpp"

#include "core/calendar/DateJSON.hpp"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace norvalle {

namespace Engine {

namespace {

// Days spanning at most this many more than there are completions are sorted by
// counting; those of the last twelve months always are.
constexpr std::int64_t countingSlack = 1024;

// The positions of the days newest first and stable, sorted by counting the
// days from the newest one back.
std::vector<std::size_t> countedOrder(const std::vector<std::int64_t>& days, std::int64_t newestDay,
                                      std::int64_t span) {
    // starts[d] is where the days d before the newest begin.
    std::vector<std::size_t> starts(static_cast<std::size_t>(span) + 2, 0);
    for (std::int64_t day : days) {
        ++starts[static_cast<std::size_t>(newestDay - day) + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<std::size_t> sorted(days.size());
    for (std::size_t position = 0; position < days.size(); ++position) {
        sorted[starts[static_cast<std::size_t>(newestDay - days[position])]++] = position;
    }
    return sorted;
}

std::vector<std::size_t> comparedOrder(const std::vector<std::int64_t>& days) {
    std::vector<std::size_t> sorted(days.size());
    std::iota(sorted.begin(), sorted.end(), std::size_t{0});
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](std::size_t a, std::size_t b) { return days[a] > days[b]; });
    return sorted;
}

// The positions of the days newest first, stable on one day.
std::vector<std::size_t> newestFirstOrder(const std::vector<std::int64_t>& days) {
    if (days.empty()) {
        return {};
    }
    const auto [oldest, newest] = std::minmax_element(days.begin(), days.end());
    const std::int64_t span = *newest - *oldest;
    if (span > static_cast<std::int64_t>(days.size()) + countingSlack) {
        return comparedOrder(days);
    }
    return countedOrder(days, *newest, span);
}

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
    // Sorted as days before any text is copied.
    std::vector<std::int64_t> days;
    days.reserve(order.size());
    for (std::size_t index : order) {
        days.push_back(times[index].day.dayNumber);
    }
    std::vector<DoneTime> sorted;
    sorted.reserve(order.size());
    for (std::size_t position : newestFirstOrder(days)) {
        sorted.push_back(times[order[position]]);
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
