#include "core/calendar/Cycle.hpp"

#include "core/base/HashCombine.hpp"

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
    std::size_t seed = 0;
    norvalle::hashCombine(seed, cycle.trackerId);
    norvalle::hashCombine(seed, cycle.status);
    norvalle::hashCombine(seed, cycle.dueDate);
    norvalle::hashCombine(seed, cycle.bookFrom);
    norvalle::hashCombine(seed, cycle.momentEnd);
    norvalle::hashCombine(seed, cycle.leadTimeDays);
    norvalle::hashCombine(seed, cycle.seasonStart);
    norvalle::hashCombine(seed, cycle.appointmentDate);
    norvalle::hashCombine(seed, cycle.appointmentTime);
    norvalle::hashCombine(seed, cycle.appointmentPlace);
    norvalle::hashCombine(seed, cycle.snoozedUntil);
    norvalle::hashCombine(seed, cycle.actionDate);
    norvalle::hashCombine(seed, cycle.urgency);
    norvalle::hashCombine(seed, cycle.bookNow);
    norvalle::hashCombine(seed, cycle.snoozed);
    norvalle::hashCombine(seed, cycle.bookmarked);
    norvalle::hashCombine(seed, cycle.presumedDone);
    norvalle::hashCombine(seed, cycle.presumedDoneOn);
    norvalle::hashCombine(seed, cycle.lastDoneOn);
    return seed;
}
