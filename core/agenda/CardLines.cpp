/*
 * Derives the lines of a card from a thing's cycle, its rule and today's date. One check decides
 * whether there is anything to act on; after it the due day sets the target, and the rule's mode
 * sends the work to the task or the appointment branch, which fills the folded line and, for
 * appointments, the call. The JSON functions below mirror each other key by key, with absent
 * optionals handled by the optional member helpers.
 */
#include "core/agenda/CardLines.hpp"

#include "core/calendar/DateJSON.hpp"
#include "core/json/RawValueJSON.hpp"

#include <algorithm>

namespace norvalle {

namespace {

// Besides the status, this guarantees that both dates are present, which lets make() dereference
// them unchecked. A task needs its last day to act here too, although its lines use only the due
// day.
bool showsLines(const Cycle& cycle) {
    const bool actionable = cycle.status == Status::toBook || cycle.status == Status::toDo ||
                            cycle.status == Status::overdue;
    return actionable && !cycle.snoozed && cycle.dueDate && cycle.momentEnd;
}

// A task past its due day gets no folded line; the target's "since" alone tells of it.
void setTaskLines(CardLines& lines, CalendarDate due, CalendarDate today) {
    if (due > today) {
        lines.folded = CardLines::Folded{CardLines::Folded::Key::doBy, due};
    } else if (due == today) {
        lines.folded = CardLines::Folded{CardLines::Folded::Key::doToday, std::nullopt};
    }
}

// Compares today with the last day to act, not with the due day, and fills the folded line in
// every case. With a last day of 10 June, 7 June gives "by" with 3 days left, 10 June gives
// "today", and 11 June gives "now".
void setAppointmentLines(CardLines& lines, CalendarDate momentEnd, std::int64_t wait,
                         CalendarDate today) {
    using Call = CardLines::Call;
    using Folded = CardLines::Folded;
    Call call{Call::Key::by, std::nullopt, std::nullopt, wait};
    if (today < momentEnd) {
        lines.folded = Folded{Folded::Key::callBy, momentEnd};
        call = Call{Call::Key::by, momentEnd, momentEnd.daysSince(today), wait};
    } else if (today == momentEnd) {
        lines.folded = Folded{Folded::Key::callToday, std::nullopt};
        call = Call{Call::Key::today, std::nullopt, std::nullopt, wait};
    } else {
        lines.folded = Folded{Folded::Key::callNow, std::nullopt};
        // Here the date is no deadline but today plus the waiting time: a wait of 14 days on 1
        // June gives 15 June.
        call = Call{Call::Key::now, today.addingDays(wait), std::nullopt, wait};
    }
    // Without a waiting time the card has no call line, but the folded line set above stays.
    if (wait != 0) {
        lines.call = call;
    }
}

} // namespace

CardLines CardLines::make(const Cycle& cycle, const Rule& rule, CalendarDate today) {
    CardLines lines;
    lines.lastDone = cycle.lastDoneOn;
    // A thing with nothing to act on still shows when it was last done.
    if (!showsLines(cycle)) {
        return lines;
    }
    const CalendarDate due = *cycle.dueDate;
    // The due day itself still counts as "by", with 0 days left; "since" carries no count.
    if (due >= today) {
        lines.target = Target{Target::Key::by, due, due.daysSince(today)};
    } else {
        lines.target = Target{Target::Key::since, due, std::nullopt};
    }
    if (rule.mode == Mode::task) {
        setTaskLines(lines, due, today);
    } else {
        // Records are not validated: a negative waiting time would tell the user to call
        // for an appointment before a day already past.
        setAppointmentLines(lines, *cycle.momentEnd,
                            std::max<std::int64_t>(0, rule.typicalWaitDays), today);
    }
    return lines;
}

JSONValue toJSON(const CardLines::Target& target) {
    JSONValue json = JSONValue::object();
    setMember(json, "key", target.key);
    setMember(json, "date", target.date);
    setOptionalMember(json, "daysLeft", target.daysLeft);
    return json;
}

CardLines::Target fromJSON(const JSONValue& json, std::type_identity<CardLines::Target>) {
    return {requiredMember<CardLines::Target::Key>(json, "key"),
            requiredMember<CalendarDate>(json, "date"),
            optionalMember<std::int64_t>(json, "daysLeft")};
}

JSONValue toJSON(const CardLines::Call& call) {
    JSONValue json = JSONValue::object();
    setMember(json, "key", call.key);
    setOptionalMember(json, "date", call.date);
    setOptionalMember(json, "daysLeft", call.daysLeft);
    setMember(json, "waitDays", call.waitDays);
    return json;
}

CardLines::Call fromJSON(const JSONValue& json, std::type_identity<CardLines::Call>) {
    return {requiredMember<CardLines::Call::Key>(json, "key"),
            optionalMember<CalendarDate>(json, "date"),
            optionalMember<std::int64_t>(json, "daysLeft"),
            requiredMember<std::int64_t>(json, "waitDays")};
}

JSONValue toJSON(const CardLines::Folded& folded) {
    JSONValue json = JSONValue::object();
    setMember(json, "key", folded.key);
    setOptionalMember(json, "date", folded.date);
    return json;
}

CardLines::Folded fromJSON(const JSONValue& json, std::type_identity<CardLines::Folded>) {
    return {requiredMember<CardLines::Folded::Key>(json, "key"),
            optionalMember<CalendarDate>(json, "date")};
}

JSONValue toJSON(const CardLines& lines) {
    JSONValue json = JSONValue::object();
    setOptionalMember(json, "lastDone", lines.lastDone);
    setOptionalMember(json, "target", lines.target);
    setOptionalMember(json, "call", lines.call);
    setOptionalMember(json, "folded", lines.folded);
    return json;
}

CardLines fromJSON(const JSONValue& json, std::type_identity<CardLines>) {
    // Positional, so the order must stay that of the fields in the struct; the neighbouring
    // readers rely on the same.
    return {optionalMember<CalendarDate>(json, "lastDone"),
            optionalMember<CardLines::Target>(json, "target"),
            optionalMember<CardLines::Call>(json, "call"),
            optionalMember<CardLines::Folded>(json, "folded")};
}

} // namespace norvalle
