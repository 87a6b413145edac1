#pragma once

#include "app/model/state/ActionHost.hpp"
#include "app/model/state/ChangeWrapper.hpp"
#include "app/model/state/Commit.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "core/agenda/ComingBack.hpp"
#include "core/bookings/BookingEvents.hpp"
#include "core/calendar/EngineInput.hpp"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// The central operation of the model: one engine action on one thing, made into one
// undoable change that commits the thing's new occurrences and own events, hands new
// own events to the copy pass and the booked appointment to the calendar, and ends
// with a toast saying what happened and when the thing comes back, or that the change
// is not saved yet while the book lacks it. A refusal of the
// engine becomes the model's error message and changes nothing.
class ActionApplier {
public:
    ActionApplier(StateOwner& owner, Commit& commit, ChangeWrapper& changes,
                  const LocaleTexts& texts, ActionHost& host, BookingEvents::Timing timing);

    // Applies the action with its toast, whose button is undo when the change wrote
    // something to undo, else none. False, with the previous toast and everything else
    // left alone, when no thing has the identifier; false with the refusal in the error
    // message when the engine refuses.
    bool applyAction(const Action& action, const std::string& trackerId);

    // Applies the action without a toast, as its own change or inside the open one.
    // True when the engine accepted it, whether or not anything changed; false when it
    // refused or no thing has the identifier. `followsCalendar` skips writing the
    // booking back to the system calendar (the change came from there); `shownAt` is
    // where the calendar already shows the appointment; `eventId` names the first own
    // event the booking rules make.
    bool performAction(const Action& action, const std::string& trackerId, bool followsCalendar,
                       const std::optional<BookingEvents::Moment>& shownAt = std::nullopt,
                       const std::optional<std::string>& eventId = std::nullopt);

    // When the thing comes back once the actions are applied in order; none for an
    // unknown thing (see comingBackSentence).
    std::optional<std::string> comingBackText(const std::vector<Action>& actions,
                                              const std::string& trackerId) const;

    // The engine input of a thing as stored now.
    EngineInput engineInput(const Tracker& tracker) const;

    // The localised text of a refusal: the engine's own cases by key, anything else
    // "error.other".
    std::string engineErrorMessage(const std::exception_ptr& error) const;

private:
    struct Step {
        const Action& action;
        const Tracker& tracker;
        const std::vector<Occurrence>& occurrences;
        const std::optional<BookingEvents::Moment>& shownAt;
        const std::optional<std::string>& eventId;
        bool followsCalendar;
    };

    // The engine step inside an open change.
    bool applyActionStep(const Step& step);
    std::vector<Event> linkedEvents(const std::vector<Occurrence>& occurrences) const;
    std::optional<ComingBack> comingBackAfter(const std::string& trackerId) const;
    const Tracker* tracker(const std::string& trackerId) const;

    StateOwner& owner_;
    Commit& commit_;
    ChangeWrapper& changes_;
    const LocaleTexts& texts_;
    ActionHost& host_;
    BookingEvents::Timing timing_;
};

// "occurrence-" and a fresh lower-case UUID: the identifier of a new occurrence.
std::string newOccurrenceId();
// "event-" and a fresh lower-case UUID: the identifier of a new own event.
std::string newEventId();

} // namespace norvalle
