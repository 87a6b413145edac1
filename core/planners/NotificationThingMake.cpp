#include "core/calendar/Cycle.hpp"
#include "core/calendar/DroppingClosed.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/planners/NotificationThing.hpp"
#include "core/planners/Recipient.hpp"

#include <algorithm>

namespace norvalle::NotificationPlanner {
namespace {

// The open occurrence whose presumed completion would be announced.
const Occurrence* announcedOccurrence(const Cycle& cycle,
                                      const std::vector<Occurrence>& occurrences) {
    if (cycle.presumedDone && !cycle.presumedDoneOn) {
        return nullptr;
    }
    for (const Occurrence& occurrence : occurrences) {
        if (!occurrence.isOpen() || !occurrence.appointmentDate) {
            continue;
        }
        if (!cycle.presumedDone || occurrence.appointmentDate == cycle.presumedDoneOn) {
            return &occurrence;
        }
    }
    return nullptr;
}

CalendarDate waitingSince(const Tracker& tracker, const std::vector<Occurrence>& occurrences) {
    CalendarDate since = tracker.startDate;
    for (const Occurrence& occurrence : occurrences) {
        if (occurrence.isDone() && occurrence.completedOn) {
            since = std::max(since, *occurrence.completedOn);
        }
    }
    return since;
}

} // namespace

Thing Thing::make(const Tracker& tracker, const Cycle& cycle,
                  const std::vector<Occurrence>& occurrences, const std::set<std::string>& told) {
    const std::vector<Occurrence> remaining = Engine::droppingClosed(occurrences);
    const Occurrence* announced = announcedOccurrence(cycle, remaining);
    const bool booked = cycle.status == Status::booked;

    Thing thing;
    thing.id = tracker.id;
    thing.title = tracker.title;
    thing.profileId = norvalle::profileId(tracker);
    thing.mode = tracker.rule.mode;
    thing.status = cycle.status;
    thing.bookFrom = cycle.bookFrom;
    thing.momentEnd = cycle.momentEnd;
    thing.seasonal = tracker.rule.schedule.kind() == Schedule::Kind::seasonal;
    thing.snoozedUntil = cycle.snoozed ? cycle.snoozedUntil : std::nullopt;
    thing.appointmentDate = booked ? cycle.appointmentDate : std::nullopt;
    thing.appointmentTime = booked ? cycle.appointmentTime : std::nullopt;
    thing.presumedDoneOn = cycle.presumedDone ? cycle.presumedDoneOn : std::nullopt;
    thing.told = announced != nullptr && told.contains(announced->id);
    if (cycle.status == Status::needsInput) {
        thing.needsInputSince = waitingSince(tracker, remaining);
    }
    return thing;
}

Thing Thing::make(const EngineInput& input, const std::set<std::string>& told) {
    return make(input.tracker, Engine::cycle(input), input.occurrences, told);
}

} // namespace norvalle::NotificationPlanner
