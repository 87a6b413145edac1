/*
 * Condenses a tracker, its computed cycle and its occurrences into the Thing that the planner
 * works on. Most values are copied from the tracker or the cycle, some only while the cycle is in
 * the matching state. Two need a walk over the occurrences: whether the presumed completion was
 * already announced, and since when input has been awaited. Both walks go through Remaining, which
 * hides open occurrences that a done one has closed.
 */
#include "core/calendar/Cycle.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/planners/NotificationThing.hpp"
#include "core/planners/Recipient.hpp"

#include <algorithm>
#include <set>
#include <string>

namespace norvalle::NotificationPlanner {
namespace {

// The occurrences as Engine::droppingClosed leaves them, read in place: the open
// occurrences that a done one closes are passed over.
class Remaining {
public:
    // The closed ids are gathered before any walk, because the done occurrence may come after the
    // open one it closes. The list is held by reference and has to outlive this object.
    explicit Remaining(const std::vector<Occurrence>& occurrences) : occurrences_(occurrences) {
        for (const Occurrence& occurrence : occurrences) {
            if (occurrence.isDone() && occurrence.closes) {
                closed_.insert(*occurrence.closes);
            }
        }
    }

    template <class Visit> void forEach(Visit visit) const {
        for (const Occurrence& occurrence : occurrences_) {
            // A closed occurrence is skipped without calling visit, so it cannot end the walk.
            // Otherwise visit returns true to go on and false to stop.
            if (!(occurrence.isOpen() && closed_.contains(occurrence.id)) && !visit(occurrence)) {
                return;
            }
        }
    }

private:
    const std::vector<Occurrence>& occurrences_;
    std::set<std::string> closed_;
};

// The open occurrence whose presumed completion would be announced.
const Occurrence* announcedOccurrence(const Cycle& cycle, const Remaining& remaining) {
    if (cycle.presumedDone && !cycle.presumedDoneOn) {
        return nullptr;
    }
    const Occurrence* announced = nullptr;
    remaining.forEach([&](const Occurrence& occurrence) {
        if (!occurrence.isOpen() || !occurrence.appointmentDate) {
            return true;
        }
        // While the cycle is not presumed done, the first open occurrence with a date is taken.
        // Once it is, the date has to match: with presumedDoneOn 10 May and open occurrences on 3
        // and 10 May, the second is chosen.
        if (!cycle.presumedDone || occurrence.appointmentDate == cycle.presumedDoneOn) {
            announced = &occurrence;
            return false;
        }
        return true;
    });
    return announced;
}

CalendarDate waitingSince(const Tracker& tracker, const Remaining& remaining) {
    CalendarDate since = tracker.startDate;
    remaining.forEach([&](const Occurrence& occurrence) {
        if (occurrence.isDone() && occurrence.completedOn) {
            // Completions before the start date do not move the result back. A start on 1 March
            // with completions on 20 February and 5 April gives 5 April.
            since = std::max(since, *occurrence.completedOn);
        }
        return true;
    });
    return since;
}

} // namespace

Thing Thing::make(const Tracker& tracker, const Cycle& cycle,
                  const std::vector<Occurrence>& occurrences, const std::set<std::string>& told) {
    const Remaining remaining(occurrences);
    // With no announced ids the answer can only be false, so the walk is saved.
    const Occurrence* announced = told.empty() ? nullptr : announcedOccurrence(cycle, remaining);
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
    // The snooze, appointment and presumed dates are passed on only while their state holds, so a
    // leftover date in the cycle does not reach the planner.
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
