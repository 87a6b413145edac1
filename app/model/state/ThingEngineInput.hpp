#pragma once

#include "core/calendar/EngineInput.hpp"

#include <map>
#include <string>
#include <vector>

namespace norvalle {

// The engine input of one thing: the model's today and now, the thing, and its
// occurrences (in occurrence-identifier order) and anchors as the caller found them,
// so that finding them stays the business of whoever indexes the state.
inline EngineInput thingEngineInput(CalendarDate today, LocalDateTime now, Tracker tracker,
                                    std::vector<Occurrence> occurrences,
                                    std::map<std::string, CalendarDate> anchors) {
    return EngineInput{today, std::move(tracker), std::move(occurrences), std::move(anchors), now};
}

} // namespace norvalle
