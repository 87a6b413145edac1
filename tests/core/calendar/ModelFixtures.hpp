#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/calendar/Tracker.hpp"
#include "tests/support/Day.hpp"

#include <string>

namespace norvalle {

inline Occurrence occurrenceWithId(std::string id) {
    Occurrence occurrence;
    occurrence.id = std::move(id);
    return occurrence;
}

// A followed task thing with a once schedule, every optional field absent.
inline Tracker onceTask(std::string id = "t1") {
    Tracker tracker;
    tracker.id = std::move(id);
    tracker.title = "Thing";
    tracker.category = "other";
    tracker.startDate = day("2025-01-01");
    tracker.rule = Rule{Schedule::once(), Mode::task, 0};
    return tracker;
}

} // namespace norvalle
