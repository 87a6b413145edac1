// The engine step of an action, its change and its toast.
#include "app/model/state/ActionApplier.hpp"

#include "app/model/state/ActionToast.hpp"
#include "app/model/state/ComingBackSentence.hpp"
#include "app/model/state/RecordBodies.hpp"
#include "app/model/state/ThingEngineInput.hpp"
#include "app/services/NewUuid.hpp"
#include "core/calendar/EngineApply.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineError.hpp"

namespace norvalle {

// Carries out an action on a thing: the engine computes the new occurrences, the booking events
// that follow from them are worked out, and both are committed as one body. performAction does
// this without a toast; applyAction wraps it in a change and afterwards shows what happened. Both
// read the facts they need from before the action first, because the commit replaces the state. An
// action the engine refuses commits nothing and leaves an error message with the host.
std::string newOccurrenceId() {
    return "occurrence-" + newUuid(UuidCase::lower);
}

// Used for a new event when the caller gave no id, or when the given one is already spent.
std::string newEventId() {
    return "event-" + newUuid(UuidCase::lower);
}

ActionApplier::ActionApplier(StateOwner& owner, Commit& commit, ChangeWrapper& changes,
                             const LocaleTexts& texts, ActionHost& host,
                             BookingEvents::Timing timing)
    : owner_(owner), commit_(commit), changes_(changes), texts_(texts), host_(host),
      timing_(std::move(timing)) {}

// The pointer leads into the owner's current state, so it must not be kept across a commit;
// callers that go on to commit copy the thing first.
const Tracker* ActionApplier::tracker(const std::string& trackerId) const {
    const auto& trackers = owner_.state().trackers;
    auto found = trackers.find(trackerId);
    return found == trackers.end() ? nullptr : &found->second.value;
}

// The day, the time, the occurrences and the anchors are fetched from the host on each call, so
// the same call before and after a commit can give different input.
EngineInput ActionApplier::engineInput(const Tracker& tracker) const {
    return thingEngineInput(host_.today(), host_.now(), tracker, host_.occurrencesOf(tracker.id),
                            host_.anchorsOf(tracker.id));
}

// Reads the state as it stands, so it has to be called before the actions are applied. An unknown
// thing or an empty list gives no text.
std::optional<std::string> ActionApplier::comingBackText(const std::vector<Action>& actions,
                                                         const std::string& trackerId) const {
    const Tracker* thing = tracker(trackerId);
    if (!thing || actions.empty())
        return std::nullopt;
    return comingBackSentence(texts_, actions, engineInput(*thing));
}

// Rethrows the error to sort it by type, so `error` must not be null. Anything but an EngineError
// falls through to the general text.
std::string ActionApplier::engineErrorMessage(const std::exception_ptr& error) const {
    try {
        std::rethrow_exception(error);
    } catch (const EngineError& refusal) {
        switch (refusal.kind) {
        case EngineError::Case::completionInFuture:
            return texts_.phrases().text("error.completionInFuture");
        case EngineError::Case::appointmentBeforeBooking:
            return texts_.phrases().text("error.appointmentBeforeBooking");
        case EngineError::Case::invalidState:
            return texts_.phrases().text("error.invalidState");
        case EngineError::Case::invalidDate:
            return texts_.phrases().text("error.invalidDate");
        // These kinds share the general text below. They are listed rather than left to a default,
        // so a compiler that checks enum switches can point out a new kind.
        case EngineError::Case::bookingInFuture:
        case EngineError::Case::openOccurrenceExists:
        case EngineError::Case::unsupportedSchedule:
            break;
        }
    } catch (...) {
    }
    return texts_.phrases().text("error.other");
}

bool ActionApplier::performAction(const Action& action, const std::string& trackerId,
                                  bool followsCalendar,
                                  const std::optional<BookingEvents::Moment>& shownAt,
                                  const std::optional<std::string>& eventId) {
    const Tracker* found = tracker(trackerId);
    if (!found)
        return false;
    // The commit replaces the state: keep the thing by value.
    const Tracker thing = *found;
    // The list from before the action: the step compares it with the engine's result, and the host
    // still gets it after the commit.
    const std::vector<Occurrence> occurrences = host_.occurrencesOf(trackerId);
    return changes_.change([&] {
        return applyActionStep({action, thing, occurrences, shownAt, eventId, followsCalendar});
    });
}

// Occurrences without an event id, or whose event is not stored, are skipped, so the result can be
// shorter than the input and does not line up with it by index.
std::vector<Event> ActionApplier::linkedEvents(const std::vector<Occurrence>& occurrences) const {
    std::vector<Event> events;
    const auto& stored = owner_.state().events;
    for (const Occurrence& occurrence : occurrences) {
        if (!occurrence.eventId)
            continue;
        if (auto event = stored.find(*occurrence.eventId); event != stored.end())
            events.push_back(event->second.value);
    }
    return events;
}

bool ActionApplier::applyActionStep(const Step& step) {
    std::vector<Occurrence> after;
    try {
        // The engine comes first: if it throws, nothing has been queued or committed yet.
        after = Engine::apply(step.action, engineInput(step.tracker), newOccurrenceId);
    } catch (...) {
        host_.setErrorMessage(engineErrorMessage(std::current_exception()));
        return false;
    }
    std::optional<std::string> eventIdSlot = step.eventId;
    // Hands out the caller's id once and fresh ones after that: given "event-a", the first call
    // returns "event-a" and the second a new id.
    const auto nextEventId = [&eventIdSlot] {
        if (!eventIdSlot)
            return newEventId();
        std::string given = std::move(*eventIdSlot);
        // A moved-from optional still holds a value; without the reset the next call would return
        // the emptied string.
        eventIdSlot.reset();
        return given;
    };
    BookingEvents::Changes changes = BookingEvents::changes(
        step.action, step.occurrences, after, linkedEvents(step.occurrences), step.tracker.title,
        step.tracker.note, timing_, host_.timeZoneId(), step.shownAt, nextEventId);
    // Queued (and stored) before the book can hold the new own events: a stop between
    // the book's write and the copy pass then still finds their copies to write.
    host_.queueCopies(changes.toCopy);
    // Worked out before `changes` is moved into the body below, and from the state as it was
    // before the commit.
    std::optional<LineKeys> scope =
        RecordBodies::actionScope(owner_.state(), step.tracker.id, step.occurrences, changes);
    Commit::Body body = RecordBodies::actionChanges(step.tracker.id, std::move(changes));
    if (scope)
        commit_(Commit::ScopedBody{std::move(*scope), std::move(body)});
    else
        commit_(body);
    // Success clears the message that an earlier refusal left.
    host_.setErrorMessage(std::nullopt);
    if (!step.followsCalendar)
        host_.writeBookingEvents(step.action, step.tracker, step.occurrences);
    return true;
}

// Meant for after the commit, when the cycle already includes the action.
std::optional<ComingBack> ActionApplier::comingBackAfter(const std::string& trackerId) const {
    const Tracker* thing = tracker(trackerId);
    if (!thing)
        return std::nullopt;
    try {
        return ComingBack::make(Engine::cycle(engineInput(*thing)));
    } catch (const std::exception&) {
        // A thing whose cycle cannot be computed has no entry to tell its return.
        return std::nullopt;
    }
}

bool ActionApplier::applyAction(const Action& action, const std::string& trackerId) {
    const Tracker* found = tracker(trackerId);
    if (!found)
        return false;
    ActionToastFacts facts;
    facts.tracker = *found;
    facts.before = host_.occurrencesOf(trackerId);
    // Taken before the action runs; afterwards the engine input would already contain its effect.
    facts.then = comingBackText({action}, trackerId);
    return changes_.change([&] {
        // On a refusal no toast is shown; the step has already set the error message.
        if (!performAction(action, trackerId, false))
            return false;
        facts.after = host_.occurrencesOf(trackerId);
        facts.today = host_.today();
        std::optional<WaitingCopy> copy;
        if (action.kind() == Action::Kind::book) {
            if (auto calendarId =
                    bookingCalendarId(facts.after, host_.pendingCopies(), host_.bookingLinks())) {
                // The name is empty when the host has no title for the calendar.
                facts.calendarName = host_.calendarTitle(*calendarId).value_or("");
                if (auto eventId = waitingCopyEventId(facts.after, host_.pendingCopies())) {
                    // Named also while the calendar is gone or away, as it was last listed.
                    ActionToastFacts waiting = facts;
                    waiting.calendarName = host_.writeCalendarName(*calendarId);
                    copy =
                        WaitingCopy{*eventId, *calendarId, copyWaitingToastTexts(texts_, waiting)};
                }
            }
        }
        if (action.kind() == Action::Kind::complete)
            facts.comingBack = comingBackAfter(trackerId);
        ToastTexts words = actionToastTexts(texts_, action, facts);
        ToastTexts unsaved{
            texts_.phrases().sentence("notebook.unsaved.edited", {facts.tracker.title}),
            std::nullopt};
        // An action that changed nothing leaves no step: an undo button would undo the
        // operation before it.
        const Toast::Button button =
            changes_.changesState() ? Toast::Button::undo : Toast::Button::none;
        // A booking whose copy still waits brings a third set of texts, about the waiting.
        if (copy)
            host_.showBookingToast(std::move(words), std::move(unsaved), std::move(*copy), button);
        else
            host_.showSavedToast(std::move(words), std::move(unsaved), button);
        // True also when nothing changed: the action was accepted, and the toast merely lacks its
        // undo button.
        return true;
    });
}

} // namespace norvalle
