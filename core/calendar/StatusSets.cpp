/*
 * Hands out fixed status sets for membership tests, by reference to objects that live until the
 * program ends, so callers neither copy nor free them.
 */
#include "core/calendar/StatusSets.hpp"

namespace norvalle::Engine {

const std::unordered_set<Status>& appointmentStatuses() {
    // A function-local static is built exactly once, even when several threads make the first call
    // together.
    static const std::unordered_set<Status> statuses = {Status::booked};
    return statuses;
}

const std::unordered_set<Status>& bookableStatuses() {
    static const std::unordered_set<Status> statuses = {Status::toBook, Status::toDo,
                                                        Status::overdue, Status::scheduled};
    return statuses;
}

const std::unordered_set<Status>& bookmarkableStatuses() {
    static const std::unordered_set<Status> statuses = {
        Status::scheduled, Status::toBook, Status::toDo, Status::overdue, Status::booked};
    return statuses;
}

// Holds the same four members as bookableStatuses(), but as a separate set: a change to one does
// not reach the other.
const std::unordered_set<Status>& openStatuses() {
    static const std::unordered_set<Status> statuses = {Status::scheduled, Status::toBook,
                                                        Status::toDo, Status::overdue};
    return statuses;
}

const std::unordered_set<Status>& snoozableStatuses() {
    static const std::unordered_set<Status> statuses = {Status::toBook, Status::toDo,
                                                        Status::overdue};
    return statuses;
}

} // namespace norvalle::Engine
