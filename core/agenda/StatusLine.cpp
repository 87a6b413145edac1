/*
 * Reduces a cycle and its rule to one key, with a day and time where the phrase needs them.
 * Special cases are tried first in a fixed order, and what they leave is mapped from the cycle's
 * status, one key for each status except scheduled, which has two.
 */
#include "core/agenda/StatusLine.hpp"

#include "core/agenda/ComingBack.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/json/RawValueJSON.hpp"

namespace norvalle {

namespace {

// Whether the return is known to the day chooses between the two keys. Without a return the line
// is plain `scheduled` and carries no date.
StatusLine scheduledLine(const Cycle& cycle) {
    using Key = StatusLine::Key;
    const std::optional<ComingBack> back = ComingBack::make(cycle);
    const Key key = back && back->toTheDay ? Key::scheduledDay : Key::scheduled;
    return {key, back ? std::optional(back->date) : std::nullopt, std::nullopt};
}

StatusLine lineForStatus(const Cycle& cycle) {
    using Key = StatusLine::Key;
    switch (cycle.status) {
    case Status::needsInput:
        return {Key::needsInput, std::nullopt, std::nullopt};
    case Status::ended:
        return {Key::ended, std::nullopt, std::nullopt};
    case Status::paused:
        return {Key::paused, std::nullopt, std::nullopt};
    case Status::dismissed:
        return {Key::dismissed, std::nullopt, std::nullopt};
    case Status::booked:
        return {Key::booked, cycle.appointmentDate, cycle.appointmentTime};
    case Status::scheduled:
        return scheduledLine(cycle);
    case Status::toBook:
        return {Key::toBook, std::nullopt, std::nullopt};
    case Status::toDo:
        return {Key::toDo, std::nullopt, std::nullopt};
    case Status::overdue:
        // The date shown is the end of the moment to act, and stays absent when the cycle has
        // none.
        return {Key::overdue, cycle.momentEnd, std::nullopt};
    }
    return {Key::scheduled, std::nullopt, std::nullopt};
}

} // namespace

StatusLine StatusLine::make(const Cycle& cycle, const Rule& rule) {
    // Must come before the snooze test, or a snoozed task with a planned day would show as
    // snoozed. A booked task without an appointment day falls through to the tests below.
    if (rule.mode == Mode::task && cycle.status == Status::booked && cycle.appointmentDate) {
        return {Key::planned, cycle.appointmentDate, cycle.appointmentTime};
    }
    // A snooze without its day has nothing to name, so the line falls back to the status.
    if (cycle.snoozed && cycle.snoozedUntil) {
        return {Key::snoozed, cycle.snoozedUntil, std::nullopt};
    }
    return lineForStatus(cycle);
}

JSONValue toJSON(const StatusLine& line) {
    JSONValue json = JSONValue::object();
    setMember(json, "key", line.key);
    setOptionalMember(json, "date", line.date);
    setOptionalMember(json, "time", line.time);
    return json;
}

// Only the key is required; a line without a day or time reads back with those absent, matching
// how it is written.
StatusLine fromJSON(const JSONValue& json, std::type_identity<StatusLine>) {
    return {requiredMember<StatusLine::Key>(json, "key"),
            optionalMember<CalendarDate>(json, "date"), optionalMember<std::string>(json, "time")};
}

} // namespace norvalle
