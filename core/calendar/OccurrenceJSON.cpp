#include "core/calendar/OccurrenceJSON.hpp"

namespace norvalle {

JSONValue toJSON(const Occurrence& occurrence) {
    return jsonObjectOf(occurrence);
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
