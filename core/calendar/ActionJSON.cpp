/*
 * Converts actions to and from a flat JSON object in which "type" stands beside the payload's own
 * keys. Writing takes the tag from kind() and lets std::visit pick the payload overload; reading
 * turns the tag back into a kind and then builds the action through the factories of Action. The
 * key names occur once in PayloadWriter and once in readPayload, so a key changed in one must be
 * changed in the other, or written actions no longer read back.
 */
#include "core/calendar/ActionJSON.hpp"

#include <string>

namespace norvalle {

namespace {

// Writes the payload keys of each case after "type".
struct PayloadWriter {
    // Refers to the caller's object, so the const operators can add members to it and the writer
    // must not outlive it.
    JSONValue& json;

    void operator()(const Action::Book& book) const {
        setMember(json, "appointmentDate", book.appointmentDate);
        setOptionalMember(json, "appointmentTime", book.appointmentTime);
        setOptionalMember(json, "place", book.place);
        setOptionalMember(json, "bookedOn", book.bookedOn);
        // The key is left out when false, and readPayload supplies false when it is missing, so
        // the flag survives a round trip.
        if (book.atExit) {
            setMember(json, "atExit", true);
        }
    }
    void operator()(const Action::Reschedule& reschedule) const {
        setMember(json, "appointmentDate", reschedule.appointmentDate);
        setOptionalMember(json, "appointmentTime", reschedule.appointmentTime);
    }
    void operator()(const Action::Complete& complete) const {
        setOptionalMember(json, "completedOn", complete.completedOn);
        setOptionalMember(json, "time", complete.time);
    }
    void operator()(const Action::Snooze& snooze) const {
        setMember(json, "period", snooze.period);
    }
    void operator()(const Action::Bookmark& bookmark) const { setMember(json, "on", bookmark.on); }
    void operator()(const Action::NotDone& notDone) const {
        setOptionalMember(json, "occurrenceId", notDone.occurrenceId);
    }
    void operator()(const Action::EditCompletion& edit) const {
        setMember(json, "occurrenceId", edit.occurrenceId);
        setMember(json, "completedOn", edit.completedOn);
        setOptionalMember(json, "time", edit.time);
    }
    void operator()(const Action::AddPastCompletion& add) const {
        setMember(json, "completedOn", add.completedOn);
    }
    void operator()(const Action::SetLastTime& setLast) const {
        setMember(json, "completedOn", setLast.completedOn);
    }
    // The empty overloads are needed: std::visit compiles only if the visitor accepts each
    // alternative.
    void operator()(const Action::CancelAppointment&) const {}
    void operator()(const Action::SkipCycle&) const {}
};

// Members read with requiredMember are those without which the case has no meaning, such as the
// day of a booking; the others pass through as absent. An occurrenceId is required for
// editCompletion but optional for notDone.
Action readPayload(Action::Kind kind, const JSONValue& json) {
    switch (kind) {
    case Action::Kind::book:
        return Action::book(requiredMember<CalendarDate>(json, "appointmentDate"),
                            optionalMember<std::string>(json, "appointmentTime"),
                            optionalMember<std::string>(json, "place"),
                            optionalMember<CalendarDate>(json, "bookedOn"),
                            memberOr<bool>(json, "atExit", false));
    case Action::Kind::reschedule:
        return Action::reschedule(requiredMember<CalendarDate>(json, "appointmentDate"),
                                  optionalMember<std::string>(json, "appointmentTime"));
    case Action::Kind::complete:
        return Action::complete(optionalMember<CalendarDate>(json, "completedOn"),
                                optionalMember<std::string>(json, "time"));
    case Action::Kind::snooze:
        // The struct's default of one week is not used here: a snooze without "period" does not
        // fall back to it.
        return Action::snooze(requiredMember<SnoozePeriod>(json, "period"));
    case Action::Kind::bookmark:
        return Action::bookmark(requiredMember<bool>(json, "on"));
    case Action::Kind::notDone:
        return Action::notDone(optionalMember<std::string>(json, "occurrenceId"));
    case Action::Kind::editCompletion:
        return Action::editCompletion(requiredMember<std::string>(json, "occurrenceId"),
                                      requiredMember<CalendarDate>(json, "completedOn"),
                                      optionalMember<std::string>(json, "time"));
    case Action::Kind::addPastCompletion:
        return Action::addPastCompletion(requiredMember<CalendarDate>(json, "completedOn"));
    case Action::Kind::setLastTime:
        return Action::setLastTime(requiredMember<CalendarDate>(json, "completedOn"));
    case Action::Kind::cancelAppointment:
        return Action::cancelAppointment();
    case Action::Kind::skipCycle:
        return Action::skipCycle();
    }
    // Each enumerator returns above, so this is reached only by a Kind value outside the
    // enumeration.
    throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted, "Unknown action kind");
}

} // namespace

JSONValue toJSON(const Action& action) {
    JSONValue json = JSONValue::object();
    setMember(json, "type", action.kind());
    // The temporary writer fills `json` in place, adding the payload after "type".
    std::visit(PayloadWriter{json}, action.value);
    return json;
}

Action fromJSON(const JSONValue& json, std::type_identity<Action>) {
    // Read as plain text rather than as a Kind, so that the unknown word can be quoted in the
    // error below.
    const auto type = requiredMember<std::string>(json, "type");
    if (auto kind = fromRawValue<Action::Kind>(type)) {
        return readPayload(*kind, json);
    }
    // Hands over the error together with the member it belongs to. Nothing is returned after this
    // call, so it has to leave by throwing. A type of "nap" gives "Unknown action nap".
    jsonMembers::rethrowInMember(
        JSONDecodingError(JSONDecodingError::Kind::dataCorrupted, "Unknown action " + type),
        "type");
}

} // namespace norvalle
