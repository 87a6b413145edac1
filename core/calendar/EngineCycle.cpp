/*
 * Works out where a tracker stands on the input's day. Both cycle and cycleAfterAppointment end in
 * cycleOfCleaned, which expects a history already cleaned of closed occurrences, gathers its facts
 * in one pass and derives the window from the lead time and the last closing day. Status, snooze,
 * action date and urgency are then set in that order, because each step reads the ones before it.
 * When the open occurrence's appointment has passed, it is swapped for a done one and the
 * computation runs again on the changed history.
 */
#include "core/calendar/EngineCycle.hpp"

#include "core/calendar/DroppingClosed.hpp"
#include "core/calendar/EngineError.hpp"
#include "core/calendar/EngineWindow.hpp"
#include "core/calendar/StatusSets.hpp"
#include "core/calendar/TimeOfDay.hpp"
#include "core/calendar/UrgencyRule.hpp"

#include <algorithm>

namespace norvalle::Engine {

namespace {

// What the cycle reads from a history, gathered in one pass over it.
struct HistoryFacts {
    // The latest completion day of a done occurrence.
    std::optional<CalendarDate> lastDoneOn;
    // The latest closing day, as lastClosedDate finds it.
    std::optional<CalendarDate> lastClosedOn;
    // Points at an element of the walked history instead of holding a copy, so the facts must not
    // outlive that history.
    const Occurrence* open = nullptr;
    bool severalOpen = false;
};

// The later of a kept day and a day of the history, if any.
void keepLater(std::optional<CalendarDate>& kept, const std::optional<CalendarDate>& day) {
    if (day && (!kept || *kept < *day)) {
        kept = day;
    }
}

HistoryFacts factsOf(const History& occurrences) {
    HistoryFacts facts;
    for (const Occurrence& occurrence : occurrences) {
        if (!occurrence.outcome) {
            // Has to run before `open` is overwritten; the other way round, the first open
            // occurrence would already count as a second one.
            facts.severalOpen = facts.severalOpen || facts.open != nullptr;
            facts.open = &occurrence;
            continue;
        }
        // Done days are kept apart and joined to the other closing days at the end.
        keepLater(occurrence.isDone() ? facts.lastDoneOn : facts.lastClosedOn,
                  closingDay(occurrence));
    }
    // With a completion on 5 March and a skipped due day of 9 March, lastDoneOn stays 5 March
    // while lastClosedOn is 9 March.
    keepLater(facts.lastClosedOn, facts.lastDoneOn);
    return facts;
}

// Reads status, snoozed, bookFrom and the appointment date from the cycle, so these must be filled
// in before the call.
std::optional<CalendarDate> actionDateFor(const Cycle& cycle, CalendarDate today) {
    switch (cycle.status) {
    case Status::dismissed:
    case Status::ended:
    case Status::paused:
        return std::nullopt;
    case Status::needsInput:
        return today;
    case Status::booked:
        return cycle.appointmentDate;
    case Status::scheduled:
        return cycle.bookFrom;
    case Status::toBook:
    case Status::toDo:
    case Status::overdue:
        return cycle.snoozed ? cycle.snoozedUntil : std::optional<CalendarDate>(today);
    }
    return std::nullopt;
}

Cycle cycleOfCleaned(const EngineInput& input, const History& occurrences);

// The cycle after the open occurrence's past appointment, as if it were kept.
// Once it is kept no occurrence is open, so none is left for a completion to
// close.
Cycle presumedKept(const EngineInput& input, const History& occurrences, const Occurrence& open) {
    const Occurrence kept = open.doneAtAppointment(input);
    // The nested call cannot come back here: several open occurrences were ruled out earlier, so
    // the new history holds none.
    Cycle after = cycleOfCleaned(input, occurrences.replacing(open, kept));
    after.presumedDone = true;
    after.presumedDoneOn = open.appointmentDate;
    return after;
}

// The cycle of the input with these occurrences, already cleaned of closed ones,
// in place of its own.
Cycle cycleOfCleaned(const EngineInput& input, const History& occurrences) {
    const Tracker& tracker = input.tracker;
    const CalendarDate today = input.today;
    const HistoryFacts facts = factsOf(occurrences);
    Cycle result = Cycle::make(tracker.id, Status::scheduled);
    // Set ahead of the early returns, so that dismissed, ended and needs-input results carry it
    // too.
    result.lastDoneOn = facts.lastDoneOn;
    // Comes before the check for several open occurrences, so a dismissed tracker gets a result
    // even where its history would make others throw.
    if (tracker.state == TrackerState::dismissed) {
        result.status = Status::dismissed;
        return result;
    }
    if (facts.severalOpen) {
        throw EngineError::openOccurrenceExists();
    }
    const Occurrence* open = facts.open;
    // Tested before the window is built, because a kept appointment becomes a completion and so
    // can move the closing day the window counts from.
    if (open != nullptr && isPastAppointment(*open, input)) {
        return presumedKept(input, occurrences, *open);
    }
    const std::int64_t lead = leadTime(tracker);
    result.leadTimeDays = lead;
    const Window span = window(input, occurrences, lead, facts.lastClosedOn);
    // Returns before status() is asked, so a missing input outranks even a paused tracker. The
    // window has no dates to copy in this case.
    if (span.needsInput) {
        result.status = Status::needsInput;
        result.actionDate = today;
        result.urgency = Urgency::now;
        return result;
    }
    // An ended window with an open occurrence carries on without dates: an appointment still makes
    // it booked, and without one an unpaused tracker comes out as overdue.
    if (span.ended && open == nullptr) {
        result.status = Status::ended;
        return result;
    }
    result.dueDate = span.dueDate;
    result.bookFrom = span.bookFrom;
    result.momentEnd = span.momentEnd;
    result.seasonStart = span.seasonStart;
    result.bookNow = span.bookNow;
    if (open != nullptr) {
        result.snoozedUntil = open->snoozedUntil;
        result.bookmarked = open->bookmarkedOn.has_value();
        if (open->appointmentDate) {
            result.appointmentDate = open->appointmentDate;
            result.appointmentTime = open->appointmentTime;
            result.appointmentPlace = open->appointmentPlace;
        }
    }
    result.status = status(tracker, open, span, today);
    // The day the snooze runs to is no longer snoozed: with 10 May set, the cycle is snoozed
    // through 9 May.
    result.snoozed = snoozableStatuses().contains(result.status) && open != nullptr &&
                     open->snoozedUntil && today < *open->snoozedUntil;
    result.actionDate = actionDateFor(result, today);
    result.urgency = urgencyFor(result.status, result.snoozed, result.actionDate, today);
    return result;
}

Cycle cycleOf(const EngineInput& input, const std::vector<Occurrence>& occurrences) {
    // Most histories have nothing to drop and are read without a copy.
    return closesAny(occurrences) ? cycleOfCleaned(input, droppingClosed(occurrences))
                                  : cycleOfCleaned(input, occurrences);
}

} // namespace

bool isPastAppointment(const Occurrence& occurrence, const EngineInput& input) {
    if (!occurrence.isOpen() || !occurrence.appointmentDate) {
        return false;
    }
    const CalendarDate day = *occurrence.appointmentDate;
    // A 14:30 appointment is past at 14:31 but not at 14:30 itself. If the time is absent or
    // unreadable, or now is unknown, the appointment counts as upcoming through its whole day.
    if (input.now && occurrence.appointmentTime) {
        if (std::optional<std::int64_t> minutes = parseTimeOfDay(*occurrence.appointmentTime)) {
            return LocalDateTime{day, *minutes} < *input.now;
        }
    }
    return day < input.today;
}

// The index refers to the input's occurrences as given, without dropping closed ones first, so the
// caller can use it on its own list.
std::optional<std::size_t> pastAppointmentIndex(const EngineInput& input) {
    for (std::size_t index = 0; index < input.occurrences.size(); ++index) {
        if (isPastAppointment(input.occurrences[index], input)) {
            return index;
        }
    }
    return std::nullopt;
}

Status status(const Tracker& tracker, const Occurrence* open, const Window& window,
              CalendarDate today) {
    if (window.ended && open == nullptr) {
        return Status::ended;
    }
    // Tested before the appointment, so a paused tracker reads as paused even while something is
    // booked.
    if (tracker.state == TrackerState::paused) {
        return Status::paused;
    }
    if (open != nullptr && open->appointmentDate) {
        return Status::booked;
    }
    if (window.bookFrom && today < *window.bookFrom) {
        return Status::scheduled;
    }
    // The last day of the moment is still in time: with momentEnd on 10 June, the status turns
    // overdue on 11 June.
    if (!window.momentEnd || *window.momentEnd < today) {
        return Status::overdue;
    }
    return tracker.rule.mode == Mode::appointment ? Status::toBook : Status::toDo;
}

Cycle cycle(const EngineInput& input) {
    return cycleOf(input, input.occurrences);
}

std::optional<Cycle> cycleAfterAppointment(const EngineInput& input) {
    EngineInput kept = input.droppingClosed();
    // The appointment need not be past; a future one is also taken as kept.
    auto booked = std::find_if(kept.occurrences.begin(), kept.occurrences.end(),
                               [](const Occurrence& occurrence) {
                                   return occurrence.isOpen() && occurrence.appointmentDate;
                               });
    if (booked == kept.occurrences.end()) {
        return std::nullopt;
    }
    *booked = booked->doneAtAppointment(kept);
    // cycle cleans the history once more, which matters because the occurrence just marked done
    // may close another open one.
    Cycle after = cycle(kept);
    if (after.status == Status::ended) {
        return std::nullopt;
    }
    return after;
}

} // namespace norvalle::Engine
