// The model's drag state and the drops on the agenda: things, done slots and calendar
// events moved or resized in the time grid.

#include "app/model/AppModel.hpp"
#include "app/model/DropBooking.hpp"
#include "app/model/session/AppSession.hpp"
#include "core/agenda/Offers.hpp"

namespace norvalle {
namespace {

// Same day and either no time on both sides or the same time.
bool landsWhereItIs(std::optional<CalendarDate> atDay, const std::optional<WallTime>& atTime,
                    CalendarDate day, const std::optional<WallTime>& time) {
    // An absent day equals no date, so a thing without an appointment never counts as already
    // there. A drop from 10:00 to the same day without a time is a move too.
    return atDay == day && atTime == time;
}

} // namespace

std::optional<WeekDrop> AppModel::draggedWeekDrop() const {
    // A dragged done slot is answered first and needs no entry; for a thing, the offer is made
    // from its entry, as dropThing makes it again at the drop.
    if (session_->draggingDoneId())
        return WeekDrop::done;
    const std::optional<Entry> dragged = entry(session_->draggingTrackerId());
    if (!dragged)
        return std::nullopt;
    return Offers::make(dragged->cycle(), dragged->tracker().rule).weekDrop;
}

// Linked events are refused as well as foreign and all-day ones. The second taken off the end
// decides the late cases: 23:00 to 24:00 ends at 23:59:59 and may move, while 23:00 to 00:30
// reaches the next day and may not.
bool AppModel::canMoveInGrid(const AgendaEvent& event) const {
    if (event.isAllDay || !isOwnEvent(event) || linkedTracker(event))
        return false;
    const DayBridge& calendar = services_.calendar.localCalendar();
    // An event that ends exactly at midnight still lies within its day.
    return calendar.day(event.occurrenceStart) ==
           calendar.day(event.occurrenceEnd - std::chrono::seconds{1});
}

// Splits the refusals of canMoveInGrid in two: an event that is not the user's own gets its
// reason, in a plain and a masked form, and the rest are pointed to the editor.
void AppModel::explainImmovableEvent(const AgendaEvent& event) {
    if (!isOwnEvent(event)) {
        showNotice(readOnlyEventReason(event, false), readOnlyEventReason(event, true));
        return;
    }
    showNotice(services_.texts.phrases().text("event.moveInEditor"));
}

// Changes the book at once in one case only, a reschedule or plan move of a thing that has no
// appointment date yet. The other accepted drops leave a pending question in the session and
// return asking, with nothing changed so far.
DropResult AppModel::dropThing(const std::string& trackerId, CalendarDate day,
                               std::optional<WallTime> time) {
    const std::optional<Entry> dropped = entry(trackerId);
    if (!dropped)
        return DropResult::refused;
    const std::optional<WeekDrop> offered =
        Offers::make(dropped->cycle(), dropped->tracker().rule).weekDrop;
    if (!offered)
        return DropResult::refused;
    // A drop with a time is weighed against the present moment, one without a time against today's
    // date alone.
    const WeekDrop kind = time ? resolved(*offered, LocalDateTime{day, time->minutes}, now())
                               : resolved(*offered, day, today());

    const Cycle& cycle = dropped->cycle();
    const std::optional<WallTime> appointmentTime = WallTime::read(cycle.appointmentTime);
    // Checked before the kinds are told apart, so letting go of a thing where it already stands
    // raises no question, whatever the kind.
    if (landsWhereItIs(cycle.appointmentDate, appointmentTime, day, time))
        return DropResult::unchanged;

    const std::string& title = dropped->tracker().title;
    switch (kind) {
    case WeekDrop::reschedule:
    case WeekDrop::movePlan: {
        const Action action{Action::Reschedule{day, wallTimeText(time)}};
        // Without a date there is no place to move from, which the pending move would have to
        // name.
        if (!cycle.appointmentDate)
            return applyAction(action, trackerId) ? DropResult::applied : DropResult::refused;
        session_->setPendingMove(PendingMove{trackerId, title, *cycle.appointmentDate,
                                             appointmentTime, day, time, action});
        return DropResult::asking;
    }
    case WeekDrop::complete:
        session_->setPendingCompletion(PendingCompletion{trackerId, title, day, time});
        return DropResult::asking;
    case WeekDrop::book:
    case WeekDrop::plan:
        session_->setPendingPlace(PendingPlace{trackerId, title, kind == WeekDrop::plan, day, time,
                                               comingBackText({bookingAt(day, time)}, trackerId)});
        return DropResult::asking;
    // Done slots are moved through dropDoneSlot, so for a thing these two kinds end in refusal.
    case WeekDrop::done:
    case WeekDrop::replan:
        break;
    }
    return DropResult::refused;
}

DropResult AppModel::dropDoneSlot(const std::string& occurrenceId, CalendarDate day,
                                  std::optional<WallTime> time) {
    // Decides between two questions: where a completion may stand, the drop asks to move it there;
    // elsewhere it asks to plan the thing again on that day.
    const bool mayLand = time ? allows(WeekDrop::done, LocalDateTime{day, time->minutes}, now())
                              : allows(WeekDrop::done, day, today());
    const std::optional<DoneSlot> slot = doneSlot(occurrenceId);
    if (!slot)
        return DropResult::refused;
    if (mayLand) {
        if (landsWhereItIs(slot->day, slot->start, day, time))
            return DropResult::unchanged;
        // The edit names the same occurrence, so the existing completion gets a new day and time
        // and no second one is added.
        session_->setPendingMove(PendingMove{
            slot->trackerId, slot->title, slot->day, slot->start, day, time,
            Action{Action::EditCompletion{slot->occurrenceId, day, wallTimeText(time)}}});
        return DropResult::asking;
    }
    // The replan question differs for a thing in task mode, so the thing itself is needed; if it
    // is gone, the drop is refused.
    auto thing = state_.trackers.find(slot->trackerId);
    if (thing == state_.trackers.end())
        return DropResult::refused;
    session_->setPendingReplan(
        PendingReplan{*slot, thing->second.value.rule.mode == Mode::task, day, time});
    return DropResult::asking;
}

void AppModel::moveEvent(const AgendaEvent& event, CalendarDate day, std::int64_t startMinutes,
                         std::int64_t endMinutes) {
    const EventMoveTimes to =
        eventMoveTimes(services_.calendar.localCalendar(), day, startMinutes, endMinutes);
    if (!canMoveInGrid(event))
        return;
    // Both ends are compared, so a resize from 10:00-11:00 to 10:00-12:00 goes on, while an event
    // put back exactly leaves no write and no undo step.
    if (to.start == event.occurrenceStart && to.end == event.occurrenceEnd)
        return;
    // Events of the own agenda are saved as a draft with the new times and return here, recurring
    // ones included, before the calendar service is asked for anything.
    if (event.calendarId == OwnAgendaEvents::calendarId) {
        const EventDraft draft{event.title,
                               to.start,
                               to.end,
                               false,
                               event.location.value_or(""),
                               std::nullopt,
                               std::nullopt,
                               EventStatus::confirmed};
        if (!saveEvent(draft, event, CalendarService::Span::thisEvent))
            beep();
        return;
    }
    // A recurring event is not moved yet: the session keeps it with its new times until the
    // question is answered.
    if (event.isRecurring) {
        session_->setPendingEventMove(PendingEventMove{event, to.start, to.end});
        return;
    }
    // The old start goes along with the identifier to tell which occurrence is meant. On failure
    // there is a beep and no undo step, as nothing moved.
    if (!services_.calendar.moveEvent(event.eventIdentifier, event.occurrenceStart, to.start,
                                      to.end, false)) {
        beep();
        return;
    }
    const EventMoveTimes from{event.occurrenceStart, event.occurrenceEnd};
    const std::string identifier = event.eventIdentifier;
    // The identifier and times are captured by value, since the undo runs after the event
    // reference is gone. It passes the new times first, where the event now stands, then the old
    // ones to go back to.
    registerEventUndo([this, identifier, from, to] { undoEventMove(identifier, to, from); });
    refreshEvents();
}

} // namespace norvalle
