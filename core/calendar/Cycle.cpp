/*
 * Answers questions about lateness and pending action from a cycle's status and snoozed flag at
 * each call, so no stored result has to be kept in step.
 */
#include "core/calendar/Cycle.hpp"

#include "core/calendar/CycleJSON.hpp"
#include "core/json/JSONMemberEquality.hpp"

namespace norvalle {

Cycle Cycle::make(std::string trackerId, Status status) {
    Cycle cycle;
    cycle.trackerId = std::move(trackerId);
    cycle.status = status;
    return cycle;
}

std::optional<CalendarDate> Cycle::lateSince() const {
    return status == Status::overdue ? momentEnd : std::nullopt;
}

bool Cycle::needsAction() const {
    switch (status) {
    case Status::toBook:
    case Status::toDo:
    case Status::overdue:
        return !snoozed;
    // A snooze does not quiet a cycle that waits for input, unlike the three statuses above.
    case Status::needsInput:
        return true;
    default:
        return false;
    }
}

bool Cycle::isLate() const {
    return status == Status::overdue && !snoozed;
}

} // namespace norvalle

std::size_t std::hash<norvalle::Cycle>::operator()(const norvalle::Cycle& cycle) const noexcept {
    return norvalle::membersHash(cycle);
}
