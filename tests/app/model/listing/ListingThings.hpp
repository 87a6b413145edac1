#pragma once

// Things, occurrences and states for the listing's tests: monthly tasks started long
// ago, so that things alike in rule and history share urgency and due day.

#include "core/calendar/LocalDateTime.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/records/GlobalState.hpp"
#include "core/records/RecordEdits.hpp"
#include "tests/support/Day.hpp"

#include <optional>
#include <string>
#include <vector>

namespace norvalle::listing_things {

// The listing's now: Friday 14 March 2025 at 10:26.
inline const LocalDateTime friday{day("2025-03-14"), 10 * 60 + 26};

inline Tracker thing(const std::string& id, const std::string& title,
                     std::optional<std::string> contactId = std::nullopt) {
    Tracker tracker;
    tracker.id = id;
    tracker.title = title;
    tracker.category = "home";
    tracker.contactId = std::move(contactId);
    tracker.startDate = day("2024-01-01");
    tracker.rule.schedule = Schedule::interval(DateDuration::make(0, 1, 0, 0));
    tracker.rule.mode = Mode::appointment;
    return tracker;
}

inline Occurrence open(const std::string& id) {
    Occurrence occurrence;
    occurrence.id = id;
    return occurrence;
}

inline Occurrence bookedFor(const std::string& id, const char* date, const char* time) {
    Occurrence occurrence = open(id);
    occurrence.appointmentDate = day(date);
    occurrence.appointmentTime = std::string(time);
    occurrence.bookedOn = day("2025-03-01");
    return occurrence;
}

inline Occurrence doneAt(const std::string& id, const char* appointment) {
    Occurrence occurrence;
    occurrence.id = id;
    occurrence.outcome = Outcome::done;
    occurrence.appointmentDate = day(appointment);
    occurrence.completedOn = day(appointment);
    return occurrence;
}

// Stores the thing under its id (or under `key`) with its occurrences.
inline void put(GlobalState& state, const Tracker& tracker,
                const std::vector<Occurrence>& occurrences = {},
                std::optional<std::string> key = std::nullopt) {
    state.trackers.insert_or_assign(key.value_or(tracker.id),
                                    Stamped<Tracker>(tracker, "2025-03-01T08:00:00.000Z", "mac-a"));
    setOccurrences(state, tracker.id, occurrences, "2025-03-01T08:00:00.000Z", "mac-a");
}

} // namespace norvalle::listing_things
