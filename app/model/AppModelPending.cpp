// The confirmations of the pending answers that drops on the agenda leave: each clears
// its answer, then carries the change out and tells whether it was applied.

#include "app/model/AppModel.hpp"
#include "app/model/DropBooking.hpp"
#include "app/model/operations/EngineTrial.hpp"
#include "app/model/session/AppSession.hpp"

namespace norvalle {

bool AppModel::confirmPendingMove(PendingMove move) {
    session_->setPendingMove(std::nullopt);
    if (!applyAction(move.action, move.trackerId))
        return false;
    followChange(move.trackerId, move.action.kind() == Action::Kind::editCompletion);
    return true;
}

bool AppModel::confirmPendingPlace(PendingPlace place) {
    session_->setPendingPlace(std::nullopt);
    if (!applyAction(bookingAt(place.day, place.time), place.trackerId))
        return false;
    followChange(place.trackerId, false);
    return true;
}

bool AppModel::confirmPendingReplan(PendingReplan replan) {
    session_->setPendingReplan(std::nullopt);
    if (session_->selection() &&
        session_->selection()->value == Selection{Selection::Done{replan.done.occurrenceId}}.value)
        session_->setSelection(std::nullopt);
    const std::string& trackerId = replan.done.trackerId;
    auto thing = state_.trackers.find(trackerId);
    if (thing == state_.trackers.end())
        return false;
    const Action takeBack{Action::NotDone{replan.done.occurrenceId}};
    const Action booking = bookingAt(replan.day, replan.time);
    // Taking the completion back and then finding the booking refused would leave the
    // thing half changed: try both on a copy first.
    if (auto refusal = engineRefusal({takeBack, booking}, engineInput(thing->second.value))) {
        setErrorMessage(actions_->engineErrorMessage(refusal));
        return false;
    }
    const bool applied =
        change([&] { return applyAction(takeBack, trackerId) && applyAction(booking, trackerId); });
    if (applied)
        followChange(trackerId, false);
    return applied;
}

bool AppModel::confirmPendingCompletion(const std::string& trackerId, CalendarDate day,
                                        std::optional<WallTime> time) {
    session_->setPendingCompletion(std::nullopt);
    if (!applyAction(Action{Action::Complete{day, wallTimeText(time)}}, trackerId))
        return false;
    followChange(trackerId, true);
    return true;
}

bool AppModel::confirmPendingEventMove(PendingEventMove move, bool futureEvents) {
    session_->setPendingEventMove(std::nullopt);
    const bool moved = services_.calendar.moveEvent(
        move.event.eventIdentifier, move.event.occurrenceStart, move.start, move.end, futureEvents);
    if (!moved)
        beep();
    refreshEvents();
    return moved;
}

} // namespace norvalle
