#include "core/calendar/OccurrenceJSON.hpp"

namespace norvalle {

JSONValue toJSON(const Occurrence& occurrence) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", occurrence.id);
    setOptionalMember(json, "dueDate", occurrence.dueDate);
    setOptionalMember(json, "bookedOn", occurrence.bookedOn);
    setOptionalMember(json, "appointmentDate", occurrence.appointmentDate);
    setOptionalMember(json, "appointmentTime", occurrence.appointmentTime);
    setOptionalMember(json, "appointmentPlace", occurrence.appointmentPlace);
    setMember(json, "bookedAtExit", occurrence.bookedAtExit);
    setOptionalMember(json, "anchorValue", occurrence.anchorValue);
    setOptionalMember(json, "snoozedUntil", occurrence.snoozedUntil);
    setOptionalMember(json, "bookmarkedOn", occurrence.bookmarkedOn);
    setOptionalMember(json, "plannedDate", occurrence.plannedDate);
    setOptionalMember(json, "plannedTime", occurrence.plannedTime);
    setOptionalMember(json, "outcome", occurrence.outcome);
    setOptionalMember(json, "completedOn", occurrence.completedOn);
    setOptionalMember(json, "note", occurrence.note);
    setOptionalMember(json, "calendarEventUid", occurrence.calendarEventUid);
    setOptionalMember(json, "eventId", occurrence.eventId);
    setOptionalMember(json, "doneBy", occurrence.doneBy);
    setOptionalMember(json, "closes", occurrence.closes);
    return json;
}

Occurrence fromJSON(const JSONValue& json, std::type_identity<Occurrence>) {
    Occurrence occurrence;
    occurrence.id = memberOr<std::string>(json, "id", "occurrence");
    occurrence.dueDate = optionalMember<CalendarDate>(json, "dueDate");
    occurrence.bookedOn = optionalMember<CalendarDate>(json, "bookedOn");
    occurrence.appointmentDate = optionalMember<CalendarDate>(json, "appointmentDate");
    occurrence.appointmentTime = optionalMember<std::string>(json, "appointmentTime");
    occurrence.appointmentPlace = optionalMember<std::string>(json, "appointmentPlace");
    occurrence.bookedAtExit = memberOr<bool>(json, "bookedAtExit", false);
    occurrence.anchorValue = optionalMember<CalendarDate>(json, "anchorValue");
    occurrence.snoozedUntil = optionalMember<CalendarDate>(json, "snoozedUntil");
    occurrence.bookmarkedOn = optionalMember<CalendarDate>(json, "bookmarkedOn");
    occurrence.plannedDate = optionalMember<CalendarDate>(json, "plannedDate");
    occurrence.plannedTime = optionalMember<std::string>(json, "plannedTime");
    occurrence.outcome = optionalMember<Outcome>(json, "outcome");
    occurrence.completedOn = optionalMember<CalendarDate>(json, "completedOn");
    occurrence.note = optionalMember<std::string>(json, "note");
    occurrence.calendarEventUid = optionalMember<std::string>(json, "calendarEventUid");
    occurrence.eventId = optionalMember<std::string>(json, "eventId");
    occurrence.doneBy = optionalMember<std::string>(json, "doneBy");
    occurrence.closes = optionalMember<std::string>(json, "closes");
    return occurrence;
}

} // namespace norvalle
