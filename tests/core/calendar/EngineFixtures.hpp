/*
 * Builds engine inputs in layers: a schedule goes into a tracker through thing, the occurrence
 * builders make its history, and inputFor joins both with a day. Each builder returns a fresh
 * value, and dates are given as text.
 */
#pragma once

#include "core/calendar/EngineInput.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <string>
#include <vector>

// Small builders for engine inputs: a thing, its history and the day.
namespace norvalle::engineFixtures {

// Starts from onceTask and replaces its start date and whole rule, so the other fields keep that
// fixture's values.
inline Tracker thing(Schedule schedule, Mode mode = Mode::task, int64_t typicalWaitDays = 0,
                     const char* startDate = "2025-01-01", std::string id = "t1") {
    Tracker tracker = onceTask(std::move(id));
    tracker.startDate = day(startDate);
    tracker.rule = Rule{std::move(schedule), mode, typicalWaitDays};
    return tracker;
}

inline Schedule every(const char* duration) {
    return Schedule::interval(DateDuration::parse(duration));
}

inline Schedule season(const char* start, const char* end) {
    return Schedule::seasonal(MonthDay::parse(start), MonthDay::parse(end));
}

// Sets completedOn but no dueDate; skippedDue does the reverse.
inline Occurrence doneOn(const char* completedOn, std::string id = "d1") {
    Occurrence occurrence = occurrenceWithId(std::move(id));
    occurrence.outcome = Outcome::done;
    occurrence.completedOn = day(completedOn);
    return occurrence;
}

inline Occurrence skippedDue(const char* dueDate, std::string id = "s1") {
    Occurrence occurrence = occurrenceWithId(std::move(id));
    occurrence.outcome = Outcome::skipped;
    occurrence.dueDate = day(dueDate);
    return occurrence;
}

inline Occurrence openOne(std::string id = "o1") {
    return occurrenceWithId(std::move(id));
}

// Shares the default id "o1" with openOne, so a history holding both needs an explicit id for one.
// No outcome is set.
inline Occurrence bookedFor(const char* appointmentDate, std::optional<std::string> time = {},
                            std::string id = "o1") {
    Occurrence occurrence = occurrenceWithId(std::move(id));
    occurrence.appointmentDate = day(appointmentDate);
    occurrence.appointmentTime = std::move(time);
    return occurrence;
}

// The closing nullopt leaves the input's now unset; a test that depends on the time of day must
// fill it in.
inline EngineInput inputFor(Tracker tracker, const char* today,
                            std::vector<Occurrence> occurrences = {},
                            std::map<std::string, CalendarDate> anchors = {}) {
    return EngineInput{day(today), std::move(tracker), std::move(occurrences), std::move(anchors),
                       std::nullopt};
}

} // namespace norvalle::engineFixtures
