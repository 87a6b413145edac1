// Which calendar events the app treats as its own, why others may not change, saving
// the event editor's draft, the month grid's event drop and the undo of a moved
// system event.

#include "app/model/AppModel.hpp"
#include "app/model/FaultSentences.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/model/state/ActionApplier.hpp"
#include "core/records/RecordEdits.hpp"

#include <QPointer>

namespace norvalle {
namespace {

// Marks a drag payload as an event; what follows it is the event's id, so "event:abc" looks up
// "abc".
constexpr std::string_view eventPayloadPrefix = "event:";

} // namespace

// The shortest timed own event: the grid's step.
std::int64_t AppModel::eventStepMinutes() const {
    return services_.slotRules.stepMinutes;
}

// Tries the event's identifier first and its external id second, so a booking is still found when
// only the external id is known. Empty when neither leads to a booking.
std::optional<Tracker> AppModel::linkedTracker(const AgendaEvent& event) const {
    const Derived& data = derived();
    if (auto byId = data.bookingByEventId.find(event.eventIdentifier);
        byId != data.bookingByEventId.end())
        return trackerOfBooking(byId->second);
    if (!event.externalId)
        return std::nullopt;
    auto byUid = data.bookingByUid.find(*event.externalId);
    return byUid == data.bookingByUid.end() ? std::nullopt : trackerOfBooking(byUid->second);
}

// An event counts as own if it lies in the app's own calendar, belongs to a thing's booking, or is
// editable and lies in the main agenda calendar. The link to a thing is enough even when the event
// is not editable.
bool AppModel::isOwnEvent(const AgendaEvent& event) const {
    if (event.calendarId == OwnAgendaEvents::calendarId || linkedTracker(event))
        return true;
    return event.isEditable && mainAgendaCalendarId() == event.calendarId;
}

// The caller can force the hidden name with hide; masked titles hide it in any case.
std::string AppModel::calendarDisplayName(const std::string& name, bool hide) const {
    if (hide || titlesMasked())
        return services_.texts.phrases().text("settings.hiddenName");
    return name;
}

// Words why an event may not be changed. A calendar that the service does not know leaves both
// names empty. deleteSelectionHint calls it twice, once for the plain text and once for the one
// with hidden names.
std::string AppModel::readOnlyEventReason(const AgendaEvent& event, bool hideNames) const {
    const std::optional<CalendarInfo> info = services_.calendar.calendarInfo(event.calendarId);
    const std::string calendarName = calendarDisplayName(info ? info->title : "", hideNames);
    std::string accountName;
    if (info)
        accountName = hideNames ? services_.texts.phrases().text("settings.hiddenName")
                                : accountTitle(info->kind, info->accountTitle);
    // The damaged file is asked about first, so an editable event in such a file gets the damage
    // as its reason.
    const char* reason = event.isInDamagedFile ? "event.readOnlyDamaged"
                         : event.isEditable    ? "event.readOnlyRead"
                                               : "event.readOnlyLocked";
    return services_.texts.phrases().sentence(reason, {calendarName, accountName});
}

// Splits the draft's two moments into a day and a minute of that day in the device's calendar, so
// 14:30 becomes minute 870. The zone is handed over beside them, because these values alone no
// longer name a moment.
Event AppModel::ownEvent(const EventDraft& draft, std::string id,
                         std::optional<std::string> note) const {
    const DayBridge& calendar = deviceCalendar();
    const EventStart start{calendar.day(draft.start), calendar.wallTime(draft.start).minutes};
    const EventStart end{calendar.day(draft.end), calendar.wallTime(draft.end).minutes};
    return Event::fromEditor(std::move(id), draft.title, draft.location, std::move(note),
                             draft.isAllDay, start, end, timeZoneId(), eventStepMinutes());
}

// Writes own events into the state and all others through the calendar service. True means saved;
// on false the error message has been set.
bool AppModel::saveEvent(const EventDraft& draft, const std::optional<AgendaEvent>& edited,
                         CalendarService::Span span) {
    // For an edit the event's own calendar decides and the draft's is ignored. A new event without
    // a calendar has an empty target, which differs from the own calendar and so goes to the
    // service, where placedInCalendar fills in the default.
    const std::optional<std::string> target = edited ? edited->calendarId : draft.calendarId;
    if (target != OwnAgendaEvents::calendarId)
        return tellCalendarSave(services_.calendar.updateEvent(placedInCalendar(draft, edited),
                                                               edited, span, eventStepMinutes()));
    // An edit keeps its identifier, so the stored record is found below and replaced; only a new
    // event gets a fresh id.
    const std::string id = edited ? edited->eventIdentifier : newEventId();
    Event record = ownEvent(draft, id, std::nullopt);
    // The editor knows neither the note nor the copy: an edit keeps the stored ones.
    if (auto stored = state_.events.find(id); stored != state_.events.end()) {
        record.note = stored->second.value.note;
        record.copyUid = stored->second.value.copyUid;
    }
    // Checked before the commit, so an invalid record leaves the state untouched. A missing title
    // is named in the message; other reasons get the general sentence.
    if (!record.isValid()) {
        const Phrases& phrases = services_.texts.phrases();
        setErrorMessage(record.title.empty()
                            ? phrases.text("event.saveFailed") + " " + phrases.text("event.noTitle")
                            : phrases.text("event.saveFailed"));
        return false;
    }
    // An unchanged record is not written again; a changed one keeps what a newer
    // version stored in it and lifts a deletion of the event.
    change([&] {
        commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            putEvent(state, record, stamp, device);
        });
    });
    setErrorMessage(std::nullopt);
    return true;
}

// Chooses the way as saveEvent does, but reports through saved. For an own event the callback runs
// before this method returns; for another calendar it runs when the service answers.
void AppModel::requestSaveEvent(const EventDraft& draft, const std::optional<AgendaEvent>& edited,
                                CalendarService::Span span, std::function<void(bool)> saved) {
    const std::optional<std::string> target = edited ? edited->calendarId : draft.calendarId;
    if (target == OwnAgendaEvents::calendarId) {
        saved(saveEvent(draft, edited, span));
        return;
    }
    // The answer may come after the model is gone. QPointer is null by then, and the callback
    // neither touches the model nor calls saved.
    services_.calendar.requestUpdateEvent(
        placedInCalendar(draft, edited), edited, span, eventStepMinutes(),
        [model = QPointer<AppModel>(this), saved = std::move(saved)](bool done) {
            if (model)
                saved(model->tellCalendarSave(done));
        });
}

// Fills in the default calendar only for a new event that names none. Edits and drafts with a
// chosen calendar pass unchanged.
EventDraft AppModel::placedInCalendar(const EventDraft& draft,
                                      const std::optional<AgendaEvent>& edited) const {
    EventDraft placed = draft;
    if (!edited && !placed.calendarId)
        placed.calendarId = services_.calendar.defaultCalendarId();
    return placed;
}

// The common end of both calendar saves: a refusal sets the message and leaves the agenda as it
// is, a success clears the message and reads the events again.
bool AppModel::tellCalendarSave(bool saved) {
    if (!saved) {
        setErrorMessage(calendarWriteFailure());
        return false;
    }
    setErrorMessage(std::nullopt);
    refreshEvents();
    return true;
}

// Words the last fault the calendar service holds, so it is meant to be called straight after the
// refused write. Without a recorded fault the text for a vanished event is used.
std::string AppModel::calendarWriteFailure() const {
    const Phrases& phrases = services_.texts.phrases();
    const std::optional<CalendarWriteFault>& fault = services_.calendar.lastWriteFault();
    return phrases.text("event.saveFailed") + " " +
           (fault
                ? calendarFaultSentence(phrases, *fault, calendarTitle(fault->folder).value_or(""))
                : phrases.text("event.gone"));
}

// Ignores payloads that are not events and events that are no longer visible. The event keeps its
// time of day and its length; only the day changes.
void AppModel::dropEventPayload(const std::string& text, CalendarDate day) {
    if (!text.starts_with(eventPayloadPrefix))
        return;
    const std::optional<AgendaEvent> event = visibleEvent(text.substr(eventPayloadPrefix.size()));
    if (!event)
        return;
    // The length comes from the occurrence's two moments, and the end is counted on from the
    // start. From 14:00 to 15:30 that is 840 + 90 = 930; an event crossing midnight, such as 1380
    // + 120 = 1500, ends beyond the day's 1440 minutes.
    const std::int64_t minutes = std::chrono::duration_cast<std::chrono::minutes>(
                                     event->occurrenceEnd - event->occurrenceStart)
                                     .count();
    moveEvent(*event, day, event->start, event->start + minutes);
}

// Without an undo manager the handler is dropped, and the change that was made stays without an
// undo step.
void AppModel::registerEventUndo(std::function<void()> handler) {
    if (UndoManager* manager = undo_->manager())
        manager->registerStep(std::move(handler));
}

// Serves as both undo and redo: it moves the event from the first times to the second and then
// registers itself with the two swapped. Undoing a move from 9:00 to 11:00 runs with 11:00 and
// 9:00, and registers 9:00 and 11:00 for the redo.
void AppModel::undoEventMove(const std::string& eventIdentifier, EventMoveTimes from,
                             EventMoveTimes to) {
    UndoManager* manager = undo_->manager();
    // The same code runs in both directions, so the manager is asked which one this is; the answer
    // picks the toast's wording and its button.
    const bool redoing = manager && manager->isRedoing();
    // A move the calendar refuses leaves the event where it is: nothing was undone,
    // so there is no toast and no opposite step to offer.
    if (!services_.calendar.moveEvent(eventIdentifier, from.start, to.start, to.end, false)) {
        beep();
        refreshEvents();
        return;
    }
    refreshEvents();
    showToast(services_.texts.phrases().text(redoing ? "toast.redoneAny" : "toast.undoneAny"),
              std::nullopt, redoing ? Toast::Button::undo : Toast::Button::redo);
    registerEventUndo(
        [this, eventIdentifier, from, to] { undoEventMove(eventIdentifier, to, from); });
}

} // namespace norvalle

namespace norvalle {

// Deletes nothing; it answers a delete request with a notice or a beep, depending on what is
// selected.
void AppModel::deleteSelectionHint() {
    const Phrases& phrases = services_.texts.phrases();
    if (!session_->selection()) {
        beep();
        return;
    }
    if (const auto* item = std::get_if<Selection::EventItem>(&session_->selection()->value)) {
        // The read-only reasons do not fit an event that counts as own, so there is only a beep.
        if (isOwnEvent(item->event)) {
            beep();
            return;
        }
        showNotice(readOnlyEventReason(item->event, false), readOnlyEventReason(item->event, true));
        return;
    }
    // A band stands for a whole thing, so the notice names the thing and the menu entry that
    // deletes it. If the thing no longer exists, nothing is shown.
    if (const auto* band = std::get_if<Selection::Band>(&session_->selection()->value)) {
        if (const std::optional<Entry> found = entry(band->trackerId))
            showNotice(phrases.sentence(
                "edit.deleteThingHint",
                {found->tracker().title, phrases.text("edit.menu"), phrases.text("edit.delete")}));
        return;
    }
    if (const auto* done = std::get_if<Selection::Done>(&session_->selection()->value)) {
        const std::optional<DoneSlot> slot = doneSlot(done->occurrenceId);
        // The completion leads to its slot and the slot to the thing. If either step finds
        // nothing, no notice appears.
        const std::optional<Entry> found = slot ? entry(slot->trackerId) : std::nullopt;
        if (found)
            showNotice(phrases.sentence("edit.deleteDoneHint",
                                        {found->tracker().title, phrases.text("edit.menu")}));
        return;
    }
    beep(); // a booking
}

// The reason depends on the view: with a time grid on screen the thing has nothing to place,
// without one the drag needs the grid first.
void AppModel::explainRefusedDrag(const std::string& trackerId) {
    const std::optional<Entry> found = entry(trackerId);
    if (!found)
        return;
    showNotice(services_.texts.phrases().sentence(
        showsTimeGrid() ? "drag.nothingToPlace" : "drag.needsTimeGrid", {found->tracker().title}));
}

} // namespace norvalle
