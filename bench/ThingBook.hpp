#pragma once

// A book of many monthly things, each with a history of done occurrences: the size of a
// long-used planner, for the benchmarks of what a whole state costs.

#include "core/records/GlobalState.hpp"

#include <string>

namespace norvalle::bench {

// Thing `number` of the book: monthly since 2020.
inline Tracker bookThing(int number) {
    Tracker tracker;
    tracker.id = "tracker-" + std::to_string(number);
    tracker.title = "Thing number " + std::to_string(number);
    tracker.category = "home";
    tracker.startDate = CalendarDate::parse("2020-01-01");
    tracker.rule.schedule = Schedule::interval(DateDuration::make(0, 1, 0, 0));
    return tracker;
}

// Stores `occurrence` of the thing `trackerId`, written at `stamp` by `device`.
inline void putOccurrence(GlobalState& state, const std::string& trackerId, Occurrence occurrence,
                          const std::string& stamp, const std::string& device) {
    const std::string id = occurrence.id;
    state.occurrences.emplace(
        id, Stamped<OccurrenceRecord>(OccurrenceRecord{trackerId, std::move(occurrence)}, stamp,
                                      device));
}

// `things` things with `occurrencesPerThing` done occurrences each, a month apart from
// 2023-01-10, every line written at `stamp` by `device`.
inline GlobalState thingBook(int things, int occurrencesPerThing, const std::string& stamp,
                             const std::string& device) {
    GlobalState state;
    for (int number = 0; number < things; ++number) {
        const Tracker tracker = bookThing(number);
        for (int index = 0; index < occurrencesPerThing; ++index) {
            Occurrence occurrence;
            occurrence.id = tracker.id + "-occurrence-" + std::to_string(100 + index);
            occurrence.outcome = Outcome::done;
            occurrence.completedOn = CalendarDate::parse("2023-01-10").addingDays(index * 30);
            putOccurrence(state, tracker.id, std::move(occurrence), stamp, device);
        }
        state.trackers.emplace(tracker.id, Stamped<Tracker>(tracker, stamp, device));
    }
    return state;
}

} // namespace norvalle::bench
