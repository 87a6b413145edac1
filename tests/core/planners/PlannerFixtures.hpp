/*
 * Builds planner inputs from date text and things, and reads a finished plan back as a list of
 * keys or as one request, so a test can state a case and its outcome in a few lines.
 */
#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/planners/NotificationPlanner.hpp"

#include <string>
#include <vector>

namespace norvalle::NotificationPlanner {

inline CalendarDate date(const char* text) {
    return CalendarDate::parse(text);
}

// An open appointment thing of the user, its reminders running from bookFrom.
inline Thing openThing(std::string id, CalendarDate bookFrom, CalendarDate momentEnd) {
    Thing thing;
    thing.id = id;
    thing.title = "Title " + id;
    thing.status = Status::toBook;
    thing.bookFrom = bookFrom;
    thing.momentEnd = momentEnd;
    return thing;
}

// Planning at the given minute of today, with no digest.
inline Input inputAt(CalendarDate today, std::int64_t minutes, std::vector<Thing> things) {
    Input input;
    input.now = LocalDateTime{today, minutes};
    input.things = std::move(things);
    input.settings.digest.frequency = Digest::Frequency::off;
    return input;
}

inline std::vector<std::string> keysOf(const Plan& plan) {
    std::vector<std::string> keys;
    for (const Request& request : plan.requests) {
        keys.push_back(request.key);
    }
    return keys;
}

// The result points into the plan's own requests, so the plan must outlive it and stay unchanged;
// called on a temporary plan, the pointer would dangle. Null means no request has the key.
inline const Request* findRequest(const Plan& plan, const std::string& key) {
    for (const Request& request : plan.requests) {
        if (request.key == key) {
            return &request;
        }
    }
    return nullptr;
}

} // namespace norvalle::NotificationPlanner
