// The event editor's opening and the deletions of the agenda: events, the selection,
// a thing taken off the agenda and a completion taken back; with the undo of a
// deleted system event.

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "core/agenda/Offers.hpp"
#include "core/calendar/EventStart.hpp"
#include "core/records/RecordEdits.hpp"

namespace norvalle {
namespace {

// Builds the entry's offers from its cycle and its tracker's rule and keeps only the panel drop,
// which is empty when the entry offers none. deleteEvent, deleteSelection and dropOnPanel all ask
// here, so they agree on what can be taken off the agenda.
std::optional<PanelDrop> panelDropOf(const Entry& entry) {
    return Offers::make(entry.cycle(), entry.tracker().rule).panelDrop;
}

} // namespace

// Gathers the days the agenda shows and lets EventStart pick the date and minute from them. The
// list stays empty in the year view and on any screen but the agenda.
void AppModel::openNewEvent() {
    std::vector<CalendarDate> days;
    if (session_->screen() == Screen::agenda) {
        switch (session_->agendaMode()) {
        case AgendaMode::day:
            days = {focusedDay()};
            break;
        case AgendaMode::week:
            days = weekDays();
            break;
        case AgendaMode::month:
            days = monthGridDays();
            break;
        case AgendaMode::year:
            break;
        }
    }
    const WeekHours hours = weekHours();
    // A configured start that cannot be read as a time falls back to 9 * 60 = 540 minutes, which
    // is 09:00.
    const std::int64_t defaultStart =
        WallTime::read(services_.bookingTiming.defaultStart).value_or(WallTime{9 * 60}).minutes;
    const LocalDateTime moment = now();
    const EventStart start =
        EventStart::forNewEvent(today(), moment.minutes, hours.start, hours.end, days,
                                session_->agendaMode() == AgendaMode::month, defaultStart);
    session_->setEventSheet(EventSheet{EventSheet::New{start.date, WallTime{start.minutes},
                                                       services_.bookingTiming.durationMinutes}});
}

// Takes one of three ways: a booking whose thing offers a drop goes through dropOnPanel, an event
// of another calendar through the calendar service, and an own event becomes a deletion committed
// to the state. False means that the drop or the calendar write was refused.
bool AppModel::deleteEvent(const AgendaEvent& event, CalendarService::Span span) {
    // The thing is changed rather than its event alone, so the two do not drift apart. A linked
    // event whose thing offers no drop falls through and is deleted like any other.
    if (const std::optional<Tracker> thing = linkedTracker(event)) {
        const std::optional<Entry> found = entry(thing->id);
        if (found && panelDropOf(*found))
            return dropOnPanel(thing->id) == DropResult::applied;
    }
    const Phrases& phrases = services_.texts.phrases();
    const std::string message = phrases.sentence("toast.eventDeleted", {event.title});
    // The same sentence with the busy text in place of the title, passed along with the plain one
    // so that the title need not be shown.
    const std::string masked =
        phrases.sentence("toast.eventDeleted", {phrases.text("agenda.busy")});

    if (event.calendarId != OwnAgendaEvents::calendarId) {
        // The service hands back the draft of what it removed, which the undo needs later. An
        // empty result is a refusal: the error is set and neither the agenda nor the undo steps
        // are touched.
        const std::optional<EventDraft> removed = services_.calendar.deleteEvent(event, span);
        if (!removed) {
            setErrorMessage(calendarWriteFailure());
            return false;
        }
        if (errorMessage_)
            setErrorMessage(std::nullopt);
        refreshEvents();
        // No restore step is registered for a recurring event, so its toast carries no undo
        // button.
        if (event.isRecurring) {
            showToast(message, masked, Toast::Button::none);
            return true;
        }
        // Written back from the event as the calendar held it, not from the agenda's
        // event, whose texts are cut for the screen.
        registerEventRestore(*removed);
        showToast(message, masked, Toast::Button::undo);
        return true;
    }
    const std::string id = event.eventIdentifier;
    change([&] {
        commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            // The namespace is spelled out because the member function of the same name would
            // otherwise hide this one.
            norvalle::deleteEvent(state, id, stamp, device);
        });
    });
    if (errorMessage_)
        setErrorMessage(std::nullopt);
    showSavedToast(
        {message, masked},
        {phrases.sentence("notebook.unsaved.eventDeleted", {event.title}),
         phrases.sentence("notebook.unsaved.eventDeleted", {phrases.text("agenda.busy")})},
        Toast::Button::undo);
    return true;
}

// True means that the selection was dealt with, which for a recurring own event is only the
// opening of the editor. deleteSelectionHint holds the explanations for selections that cannot be
// deleted.
bool AppModel::deleteSelection() {
    if (!session_->selection())
        return false;
    if (const auto* item = std::get_if<Selection::EventItem>(&session_->selection()->value)) {
        // Copied, because item points into the session's selection, which is replaced or cleared
        // below while the event is still needed.
        const AgendaEvent event = item->event;
        if (const std::optional<Tracker> thing = linkedTracker(event)) {
            // The booking takes the event's place as the selection, and the second call then ends
            // in the booking branch, so this goes one level deep. If that branch refuses, the
            // booking stays selected.
            session_->setSelection(Selection{Selection::Booking{thing->id}});
            return deleteSelection();
        }
        if (!isOwnEvent(event))
            return false;
        if (event.isRecurring) {
            // The span is chosen in the editor, never guessed here.
            session_->setEventSheet(EventSheet{EventSheet::Edit{event}});
            return true;
        }
        // Cleared before the deletion, so the selection is gone even when the calendar refuses the
        // write.
        session_->setSelection(std::nullopt);
        return deleteEvent(event, CalendarService::Span::thisEvent);
    }
    if (const auto* done = std::get_if<Selection::Done>(&session_->selection()->value)) {
        const std::optional<DoneSlot> slot = doneSlot(done->occurrenceId);
        return slot && removeDone(slot->occurrenceId, slot->trackerId);
    }
    if (const auto* booking = std::get_if<Selection::Booking>(&session_->selection()->value)) {
        // Copied for the same reason as the event above: clearing the selection destroys the
        // booking that holds the id.
        const std::string trackerId = booking->trackerId;
        const std::optional<Entry> found = entry(trackerId);
        // Asked before the selection is cleared, so a booking that cannot be dropped stays
        // selected.
        if (!found || !panelDropOf(*found))
            return false;
        session_->setSelection(std::nullopt);
        return dropOnPanel(trackerId) == DropResult::applied;
    }
    return false; // a band is never deleted by a key
}

// Refuses an unknown thing, one without a panel drop, and one whose cycle has no appointment date.
// The offer decides which action is applied.
DropResult AppModel::dropOnPanel(const std::string& trackerId) {
    const std::optional<Entry> found = entry(trackerId);
    if (!found)
        return DropResult::refused;
    const std::optional<PanelDrop> drop = panelDropOf(*found);
    if (!drop || !found->cycle().appointmentDate)
        return DropResult::refused;
    // This NotDone names no occurrence, unlike the one in removeDone, which takes back a
    // particular completion.
    const Action action = *drop == PanelDrop::notDone ? Action{Action::NotDone{std::nullopt}}
                                                      : Action{Action::CancelAppointment{}};
    return applyActionAndFollow(action, trackerId) ? DropResult::applied : DropResult::refused;
}

// Clears the selection only if it is this very completion; another selected item stays. That
// happens before the action runs, so it holds for a refused action too.
bool AppModel::removeDone(const std::string& occurrenceId, const std::string& trackerId) {
    if (session_->selection() &&
        session_->selection()->value == Selection{Selection::Done{occurrenceId}}.value)
        session_->setSelection(std::nullopt);
    return applyActionAndFollow(Action{Action::NotDone{occurrenceId}}, trackerId);
}

// Looks up the slot first, since the caller knows only the occurrence and removeDone also needs
// its thing. An occurrence without a slot is refused.
DropResult AppModel::takeBackDoneSlot(const std::string& occurrenceId) {
    const std::optional<DoneSlot> slot = doneSlot(occurrenceId);
    if (!slot)
        return DropResult::refused;
    return removeDone(slot->occurrenceId, slot->trackerId) ? DropResult::applied
                                                           : DropResult::refused;
}

// A restore or removal that the calendar refuses changed nothing: it beeps, shows no
// toast and offers no opposite step.
void AppModel::registerEventRestore(EventDraft draft) {
    // The handler keeps its own copy of the draft. It and the handler in registerEventRemoval
    // register each other, so undo and redo can alternate for as long as the calendar accepts the
    // steps.
    registerEventUndo([this, draft] {
        const std::optional<BookingEvent> made = services_.calendar.createEvent(draft);
        // Read again before the result is checked, so the agenda is up to date after a refusal as
        // well.
        refreshEvents();
        if (!made) {
            beep();
            return;
        }
        showToast(services_.texts.phrases().text("toast.undoneAny"), std::nullopt,
                  Toast::Button::redo);
        // The opposite step needs the id of the event just created, so it can be registered only
        // after the creation succeeded.
        registerEventRemoval(made->id, draft);
    });
}

void AppModel::registerEventRemoval(std::string eventId, EventDraft draft) {
    // Removes by the id that the restore received, and carries the draft along only so that the
    // next undo can create the event again.
    registerEventUndo([this, eventId, draft] {
        const EventRemoval removal = services_.calendar.removeEvent(eventId);
        refreshEvents();
        if (removal.outcome != EventRemoval::Outcome::removed) {
            beep();
            return;
        }
        showToast(services_.texts.phrases().text("toast.redoneAny"), std::nullopt,
                  Toast::Button::undo);
        registerEventRestore(draft);
    });
}

} // namespace norvalle
