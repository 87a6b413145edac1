/*
 * Applies one action to a list of occurrences and returns the changed list. apply drops the closed
 * occurrences, may turn a past appointment into a completion, computes the cycle from the result,
 * and hands both to one handler. Each handler makes its checks before it creates or changes
 * anything, since a refusal throws and must not use up an id. applySetLastTime picks the fitting
 * change and passes most cases back to apply as another action.
 */
#include "core/calendar/EngineApply.hpp"

#include "core/base/Overloaded.hpp"
#include "core/calendar/DroppingClosed.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineError.hpp"
#include "core/calendar/OpenOccurrence.hpp"
#include "core/calendar/StatusSets.hpp"

#include <algorithm>
#include <optional>

namespace norvalle::Engine {

namespace {

// What every action but setLastTime starts from.
struct Context {
    EngineInput input; // with the working list
    // Computed before the handler runs and not refreshed, so it describes the list as it was
    // before the handler's change.
    Cycle cycle;
    const NewId& newId;

    std::vector<Occurrence>& working() { return input.occurrences; }
    CalendarDate today() const { return input.today; }

    // Points into the working list, so an append may invalidate it.
    Occurrence* open() { return openOccurrence(working()); }
    bool hasAppointment() const {
        // A presumed completion can move the status past the appointment while the open occurrence
        // still holds it, so the flag counts as well.
        return appointmentStatuses().contains(cycle.status) || cycle.presumedDone;
    }
    Occurrence& openOrNew() { return openOrNewOccurrence(working(), cycle, newId); }
    bool isAnchored() const { return input.tracker.rule.schedule.asAnchor() != nullptr; }
};

// Takes the function that makes the error, not the error itself, so nothing is built when the
// check holds.
void require(bool holds, EngineError (*error)()) {
    if (!holds) {
        throw error();
    }
}

// These actions work on the cycle that follows a past appointment, so apply first records that
// appointment as done. Completing, rescheduling, cancelling and NotDone act on the appointment
// itself and need it still open.
bool presumesPastAppointment(Action::Kind kind) {
    switch (kind) {
    case Action::Kind::book:
    case Action::Kind::snooze:
    case Action::Kind::bookmark:
    case Action::Kind::editCompletion:
    case Action::Kind::addPastCompletion:
    case Action::Kind::skipCycle:
        return true;
    default:
        return false;
    }
}

Occurrence* firstWithId(std::vector<Occurrence>& occurrences, const std::string& id) {
    auto found = std::find_if(occurrences.begin(), occurrences.end(),
                              [&](const Occurrence& occurrence) { return occurrence.id == id; });
    return found == occurrences.end() ? nullptr : &*found;
}

void applyBook(Context& context, const Action::Book& book) {
    require(bookableStatuses().contains(context.cycle.status), &EngineError::invalidState);
    const CalendarDate bookedOn = book.bookedOn.value_or(context.today());
    require(bookedOn <= context.today(), &EngineError::bookingInFuture);
    // The appointment is bounded by the booking day, not by today: with today on 10 March, a
    // booking of 3 March for an appointment on 5 March is accepted.
    require(book.appointmentDate >= bookedOn, &EngineError::appointmentBeforeBooking);
    Occurrence& target = context.openOrNew();
    target.bookedOn = bookedOn;
    target.appointmentDate = book.appointmentDate;
    target.appointmentTime = book.appointmentTime;
    target.appointmentPlace = book.place;
    target.bookedAtExit = book.atExit;
    // A booking replaces any snooze or plan. The calendar event uid goes too, whereas
    // applyReschedule keeps it.
    target.snoozedUntil.reset();
    target.plannedDate.reset();
    target.plannedTime.reset();
    target.calendarEventUid.reset();
}

void applyReschedule(Context& context, const Action::Reschedule& reschedule) {
    Occurrence* open = context.open();
    require(open != nullptr && context.hasAppointment(), &EngineError::invalidState);
    // Without a known booking day there is no lower bound for the new date.
    require(!open->bookedOn || reschedule.appointmentDate >= *open->bookedOn,
            &EngineError::appointmentBeforeBooking);
    open->appointmentDate = reschedule.appointmentDate;
    open->appointmentTime = reschedule.appointmentTime;
}

void applyComplete(Context& context, const Action::Complete& complete) {
    const Status status = context.cycle.status;
    // A presumed completion may be confirmed whatever the status; otherwise a dismissed or ended
    // cycle cannot be completed.
    require(context.cycle.presumedDone || (status != Status::dismissed && status != Status::ended),
            &EngineError::invalidState);
    const CalendarDate day = complete.completedOn.value_or(completionDay(context.input));
    require(day <= context.today(), &EngineError::completionInFuture);
    // Read before the target is touched, because the input holds the same list that is edited
    // below.
    const std::optional<CalendarDate> anchorValue = context.input.scheduleAnchorDate();
    const bool isAnchored = context.isAnchored();
    Occurrence& target = context.openOrNew();
    target.outcome = Outcome::done;
    target.completedOn = day;
    target.snoozedUntil.reset();
    if (isAnchored) {
        target.anchorValue = anchorValue;
    }
    // The appointment follows the completion. An appointment on 5 May at 10:00 completed on 7 May
    // without a time moves to 7 May and loses its time; completed on 5 May, it keeps 10:00. A
    // given time replaces the old one in either case.
    if (complete.time) {
        target.appointmentDate = day;
        target.appointmentTime = complete.time;
    } else if (target.appointmentDate != day) {
        target.appointmentDate = day;
        target.appointmentTime.reset();
    }
}

void applySnooze(Context& context, const Action::Snooze& snooze) {
    require(snoozableStatuses().contains(context.cycle.status), &EngineError::invalidState);
    Occurrence& target = context.openOrNew();
    target.snoozedUntil = snoozeEnd(snooze.period, context.today());
    target.plannedDate.reset();
    target.plannedTime.reset();
}

void applyBookmark(Context& context, const Action::Bookmark& bookmark) {
    require(bookmarkableStatuses().contains(context.cycle.status), &EngineError::invalidState);
    // Only setting a bookmark may create an occurrence; clearing one with nothing open changes
    // nothing.
    if (bookmark.on) {
        context.openOrNew().bookmarkedOn = context.today();
    } else if (Occurrence* open = context.open()) {
        open->bookmarkedOn.reset();
    }
}

void applyNotDone(Context& context, const Action::NotDone& notDone) {
    // A named completion that is really recorded becomes missed. If the id names anything else,
    // the only case left is a presumed completion, and the id must then be that of the open
    // occurrence.
    if (notDone.occurrenceId) {
        Occurrence* named = firstWithId(context.working(), *notDone.occurrenceId);
        if (named != nullptr && named->isDone()) {
            named->outcome = Outcome::missed;
            named->completedOn.reset();
            return;
        }
    }
    Occurrence* open = context.open();
    require(open != nullptr && context.cycle.presumedDone, &EngineError::invalidState);
    require(!notDone.occurrenceId || *notDone.occurrenceId == open->id, &EngineError::invalidState);
    open->outcome = Outcome::missed;
}

void applyEditCompletion(Context& context, const Action::EditCompletion& edit) {
    Occurrence* named = firstWithId(context.working(), edit.occurrenceId);
    require(named != nullptr, &EngineError::invalidState);
    require(named->isDone(), &EngineError::invalidState);
    require(edit.completedOn <= context.today(), &EngineError::completionInFuture);
    named->completedOn = edit.completedOn;
    // The appointment day is written even if the completion had none; applySetLastTime avoids this
    // path for that reason.
    named->appointmentDate = edit.completedOn;
    named->appointmentTime = edit.time;
}

void applyAddPastCompletion(Context& context, const Action::AddPastCompletion& add) {
    require(add.completedOn <= context.today(), &EngineError::completionInFuture);
    // Appended beside any open occurrence, which stays as it is.
    Occurrence added;
    added.id = context.newId();
    added.outcome = Outcome::done;
    added.completedOn = add.completedOn;
    if (context.isAnchored()) {
        added.anchorValue = context.input.scheduleAnchorDate();
    }
    context.working().push_back(std::move(added));
}

void applyCancelAppointment(Context& context) {
    Occurrence* open = context.open();
    require(open != nullptr && context.hasAppointment(), &EngineError::invalidState);
    // Only the appointment is taken back; the occurrence stays open and keeps its id and due day.
    open->bookedOn.reset();
    open->appointmentDate.reset();
    open->appointmentTime.reset();
    open->appointmentPlace.reset();
    open->calendarEventUid.reset();
}

void applySkipCycle(Context& context) {
    const Schedule::Kind kind = context.input.tracker.rule.schedule.kind();
    // Schedules of the kinds anchor and once cannot skip a cycle.
    require(kind != Schedule::Kind::anchor && kind != Schedule::Kind::once,
            &EngineError::invalidState);
    require(openStatuses().contains(context.cycle.status), &EngineError::invalidState);
    const std::optional<CalendarDate> due = context.cycle.dueDate;
    Occurrence& target = context.openOrNew();
    target.outcome = Outcome::skipped;
    // An occurrence that was already open gets the cycle's current due day, so the record shows
    // which cycle was skipped.
    target.dueDate = due;
}

} // namespace

Occurrence& openOrNewOccurrence(std::vector<Occurrence>& occurrences, const Cycle& cycle,
                                const NewId& newId) {
    if (Occurrence* open = openOccurrence(occurrences)) {
        return *open;
    }
    Occurrence created;
    created.id = newId();
    created.dueDate = cycle.dueDate;
    occurrences.push_back(std::move(created));
    // The reference holds only until the next append to the list.
    return occurrences.back();
}

CalendarDate completionDay(const EngineInput& input) {
    const std::vector<Occurrence> kept = droppingClosed(input.occurrences);
    const Occurrence* open = openOccurrence(kept);
    // With today on 5 June, an appointment on 3 June gives 3 June, and one on 8 June gives 5 June.
    if (open != nullptr && open->appointmentDate && *open->appointmentDate <= input.today) {
        return *open->appointmentDate;
    }
    return input.today;
}

std::vector<Occurrence> apply(const Action& action, const EngineInput& input, const NewId& newId) {
    // Handled before the cycle is computed, which is why its branch in the visit below is empty.
    if (const auto* setLastTime = std::get_if<Action::SetLastTime>(&action.value)) {
        return applySetLastTime(setLastTime->completedOn, input, newId);
    }
    EngineInput cleaned = input.droppingClosed();
    if (presumesPastAppointment(action.kind())) {
        if (std::optional<std::size_t> past = pastAppointmentIndex(cleaned)) {
            Occurrence& kept = cleaned.occurrences[*past];
            // From here on the appointment is a recorded completion, so the cycle computed next is
            // the one after it.
            kept = kept.doneAtAppointment(cleaned);
        }
    }
    // Must come before the next line, which moves cleaned away.
    Cycle cycle = Engine::cycle(cleaned);
    Context context{std::move(cleaned), std::move(cycle), newId};
    std::visit(
        Overloaded{
            [&](const Action::Book& book) { applyBook(context, book); },
            [&](const Action::Reschedule& move) { applyReschedule(context, move); },
            [&](const Action::Complete& complete) { applyComplete(context, complete); },
            [&](const Action::Snooze& snooze) { applySnooze(context, snooze); },
            [&](const Action::Bookmark& bookmark) { applyBookmark(context, bookmark); },
            [&](const Action::NotDone& notDone) { applyNotDone(context, notDone); },
            [&](const Action::EditCompletion& edit) { applyEditCompletion(context, edit); },
            [&](const Action::AddPastCompletion& add) { applyAddPastCompletion(context, add); },
            [&](const Action::SetLastTime&) {},
            [&](const Action::CancelAppointment&) { applyCancelAppointment(context); },
            [&](const Action::SkipCycle&) { applySkipCycle(context); },
        },
        action.value);
    // working() returns a reference, so without the move the list would be copied.
    return std::move(context.working());
}

std::vector<Occurrence> applySetLastTime(CalendarDate day, const EngineInput& input,
                                         const NewId& newId) {
    // Checked here because some paths below return without reaching a handler.
    if (day > input.today) {
        throw EngineError::completionInFuture();
    }
    const EngineInput cleaned = input.droppingClosed();
    const std::vector<Occurrence>& working = cleaned.occurrences;
    if (std::optional<std::size_t> past = pastAppointmentIndex(cleaned)) {
        // A past appointment on that very day already says so, and nothing is recorded. Any other
        // day completes the open occurrence on it. The call to apply cannot come back here, since
        // it carries a different action.
        if (working[*past].appointmentDate == day) {
            return working;
        }
        return apply(Action::complete(day), cleaned, newId);
    }
    const Occurrence* latest = nullptr;
    for (const Occurrence& occurrence : working) {
        // A done occurrence without a day counts as the oldest. The strict comparison keeps the
        // first in the list when two share a day.
        const CalendarDate completed = occurrence.completedOn.value_or(CalendarDate::distantPast);
        if (occurrence.isDone() &&
            (latest == nullptr ||
             completed > latest->completedOn.value_or(CalendarDate::distantPast))) {
            latest = &occurrence;
        }
    }
    if (latest == nullptr) {
        return apply(Action::addPastCompletion(day), cleaned, newId);
    }
    if (latest->completedOn == day) {
        return working;
    }
    // Without an appointment only the completion day changes; going through editCompletion would
    // add an appointment day.
    if (!latest->appointmentDate) {
        std::vector<Occurrence> changed = working;
        // latest points into working, so its distance from the start is the same occurrence's
        // index in the copy.
        changed[static_cast<std::size_t>(latest - working.data())].completedOn = day;
        return changed;
    }
    return apply(Action::editCompletion(latest->id, day), cleaned, newId);
}

} // namespace norvalle::Engine
