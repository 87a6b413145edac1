#pragma once

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"
#include "core/json/RawValueJSON.hpp"

#include <type_traits>

namespace norvalle {

template <class Visit> void forEachJSONMember(const Occurrence& occurrence, Visit&& visit) {
    visit("id", occurrence.id);
    visit("dueDate", occurrence.dueDate);
    visit("bookedOn", occurrence.bookedOn);
    visit("appointmentDate", occurrence.appointmentDate);
    visit("appointmentTime", occurrence.appointmentTime);
    visit("appointmentPlace", occurrence.appointmentPlace);
    visit("bookedAtExit", occurrence.bookedAtExit);
    visit("anchorValue", occurrence.anchorValue);
    visit("snoozedUntil", occurrence.snoozedUntil);
    visit("bookmarkedOn", occurrence.bookmarkedOn);
    visit("plannedDate", occurrence.plannedDate);
    visit("plannedTime", occurrence.plannedTime);
    visit("outcome", occurrence.outcome);
    visit("completedOn", occurrence.completedOn);
    visit("note", occurrence.note);
    visit("calendarEventUid", occurrence.calendarEventUid);
    visit("eventId", occurrence.eventId);
    visit("doneBy", occurrence.doneBy);
    visit("closes", occurrence.closes);
}

JSONValue toJSON(const Occurrence& occurrence);
Occurrence fromJSON(const JSONValue& json, std::type_identity<Occurrence>);

} // namespace norvalle
