/*
 * Builds a listed thing from an id, a status and an optional urgency; the other helpers take a
 * thing by value and return it changed, so calls nest and the caller's own thing stays as it was.
 */
#pragma once

#include "core/calendar/ListedThing.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <optional>
#include <string>

// Listed things built from a hand-made cycle, for the list builders.
namespace norvalle::listedFixtures {

inline Engine::ListedThing listed(std::string id, Status status,
                                  std::optional<Urgency> urgency = std::nullopt) {
    Engine::ListedThing thing;
    thing.tracker = onceTask(id);
    // Things alike in the earlier keys therefore sort by id until a test retitles them.
    thing.tracker.title = id;
    thing.cycle = Cycle::make(id, status);
    thing.cycle.urgency = urgency;
    return thing;
}

inline Engine::ListedThing bookmarked(Engine::ListedThing thing) {
    thing.cycle.bookmarked = true;
    return thing;
}

inline Engine::ListedThing snoozed(Engine::ListedThing thing) {
    thing.cycle.snoozed = true;
    return thing;
}

inline Engine::ListedThing dueOn(Engine::ListedThing thing, const char* date) {
    thing.cycle.dueDate = day(date);
    return thing;
}

} // namespace norvalle::listedFixtures
