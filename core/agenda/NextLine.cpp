/*
 * Chooses by a cycle's status the key and date of one line, and converts that line to and from
 * JSON.
 */
#include "core/agenda/NextLine.hpp"

#include "core/calendar/DateJSON.hpp"
#include "core/json/RawValueJSON.hpp"

namespace norvalle {

namespace {

// Gives up the whole line when the date is missing, so make returns a line without a date only for
// needsInput.
std::optional<NextLine> dated(NextLine::Key key, const std::optional<CalendarDate>& date) {
    if (!date) {
        return std::nullopt;
    }
    return NextLine{key, date};
}

} // namespace

std::optional<NextLine> NextLine::make(const Cycle& cycle, const Rule& rule) {
    switch (cycle.status) {
    case Status::needsInput:
        return NextLine{Key::needsInput, std::nullopt};
    case Status::booked:
        return dated(rule.mode == Mode::task ? Key::planned : Key::booked, cycle.appointmentDate);
    case Status::scheduled:
        // The season's start wins over bookFrom when both are set; with neither, dated gives no
        // line.
        return dated(Key::from, cycle.seasonStart ? cycle.seasonStart : cycle.bookFrom);
    // These two and overdue show the same day, momentEnd; only the key differs.
    case Status::toBook:
    case Status::toDo:
        return dated(Key::before, cycle.momentEnd);
    case Status::overdue:
        return dated(Key::lateSince, cycle.momentEnd);
    case Status::dismissed:
    case Status::ended:
    case Status::paused:
        break;
    }
    return std::nullopt;
}

JSONValue toJSON(const NextLine& line) {
    JSONValue json = JSONValue::object();
    setMember(json, "key", line.key);
    setOptionalMember(json, "date", line.date);
    return json;
}

NextLine fromJSON(const JSONValue& json, std::type_identity<NextLine>) {
    return {requiredMember<NextLine::Key>(json, "key"), optionalMember<CalendarDate>(json, "date")};
}

} // namespace norvalle
