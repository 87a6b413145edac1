/*
 * Works out from a cycle and its rule which actions a thing offers, and converts the result to and
 * from JSON. make sets each field by its own test, so several offers can hold at once, and the two
 * drop helpers return nothing where the thing has no such drop.
 */
#include "core/agenda/Offers.hpp"

#include "core/calendar/StatusSets.hpp"
#include "core/json/RawValueJSON.hpp"

namespace norvalle {

namespace {

bool isOpen(Status status) {
    return Engine::openStatuses().contains(status);
}

// Statuses in which calling for the appointment is the next step.
bool asksForCall(Status status) {
    return status == Status::toBook || status == Status::overdue;
}

bool isCycling(const Schedule& schedule) {
    return schedule.kind() == Schedule::Kind::interval ||
           schedule.kind() == Schedule::Kind::seasonal;
}

// Open statuses are tested first and lead to a first placing, booked to moving an existing one; a
// status that is neither has no week drop.
std::optional<WeekDrop> weekDropFor(Status status, Mode mode) {
    const bool task = mode == Mode::task;
    if (isOpen(status)) {
        return task ? WeekDrop::plan : WeekDrop::book;
    }
    if (status == Status::booked) {
        return task ? WeekDrop::movePlan : WeekDrop::reschedule;
    }
    return std::nullopt;
}

std::optional<PanelDrop> panelDropFor(const Cycle& cycle, Mode mode) {
    // A booked cycle without an appointment day has no panel drop, whereas weekDropFor looks only
    // at the status and mode.
    if (cycle.status != Status::booked || !cycle.appointmentDate) {
        return std::nullopt;
    }
    return mode == Mode::task ? PanelDrop::unplanMoment : PanelDrop::cancelAppointment;
}

} // namespace

// A booked task with an appointment day gets done and unplanMoment, while call and book stay false
// because its mode is not appointment.
Offers Offers::make(const Cycle& cycle, const Rule& rule) {
    const Status status = cycle.status;
    const bool appointment = rule.mode == Mode::appointment;
    Offers offers;
    offers.call = appointment && asksForCall(status);
    offers.book = appointment && isOpen(status);
    offers.done = status != Status::dismissed && status != Status::ended;
    offers.notDone = cycle.presumedDone;
    // Both tests must hold: an open thing whose schedule is neither interval nor seasonal cannot
    // be skipped.
    offers.skip = isCycling(rule.schedule) && isOpen(status);
    offers.bookmark = Engine::bookmarkableStatuses().contains(status);
    offers.weekDrop = weekDropFor(status, rule.mode);
    offers.panelDrop = panelDropFor(cycle, rule.mode);
    return offers;
}

JSONValue toJSON(const Offers& offers) {
    JSONValue json = JSONValue::object();
    setMember(json, "call", offers.call);
    setMember(json, "book", offers.book);
    setMember(json, "done", offers.done);
    setMember(json, "notDone", offers.notDone);
    setMember(json, "skip", offers.skip);
    setMember(json, "bookmark", offers.bookmark);
    setOptionalMember(json, "weekDrop", offers.weekDrop);
    setOptionalMember(json, "panelDrop", offers.panelDrop);
    return json;
}

Offers fromJSON(const JSONValue& json, std::type_identity<Offers>) {
    // Filled by position: the first six values are all bool, so two in the wrong order would trade
    // places without a compile error.
    return {
        requiredMember<bool>(json, "call"),         requiredMember<bool>(json, "book"),
        requiredMember<bool>(json, "done"),         requiredMember<bool>(json, "notDone"),
        requiredMember<bool>(json, "skip"),         requiredMember<bool>(json, "bookmark"),
        optionalMember<WeekDrop>(json, "weekDrop"), optionalMember<PanelDrop>(json, "panelDrop")};
}

} // namespace norvalle
