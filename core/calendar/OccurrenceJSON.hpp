/*
 * Pairs the fields of an occurrence with their JSON names. Writing, reading, equality and hashing
 * all go through this one table, so a new field has to be entered here as well as in the struct;
 * otherwise it would be lost in JSON and two occurrences differing only in it would compare equal.
 */
#pragma once

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"
#include "core/json/RawValueJSON.hpp"

#include <tuple>
#include <type_traits>

namespace norvalle {

// Two entries carry a fallback value. Occurrences that take the fallback id all share the text
// "occurrence", so an id read this way does not tell them apart.
constexpr auto jsonMembersOf(std::type_identity<Occurrence>) {
    return std::tuple{
        jsonMemberOr("id", &Occurrence::id, "occurrence"),
        jsonMember("dueDate", &Occurrence::dueDate),
        jsonMember("bookedOn", &Occurrence::bookedOn),
        jsonMember("appointmentDate", &Occurrence::appointmentDate),
        jsonMember("appointmentTime", &Occurrence::appointmentTime),
        jsonMember("appointmentPlace", &Occurrence::appointmentPlace),
        jsonMemberOr("bookedAtExit", &Occurrence::bookedAtExit, false),
        jsonMember("anchorValue", &Occurrence::anchorValue),
        jsonMember("snoozedUntil", &Occurrence::snoozedUntil),
        jsonMember("bookmarkedOn", &Occurrence::bookmarkedOn),
        jsonMember("plannedDate", &Occurrence::plannedDate),
        jsonMember("plannedTime", &Occurrence::plannedTime),
        jsonMember("outcome", &Occurrence::outcome),
        jsonMember("completedOn", &Occurrence::completedOn),
        jsonMember("note", &Occurrence::note),
        jsonMember("calendarEventUid", &Occurrence::calendarEventUid),
        jsonMember("eventId", &Occurrence::eventId),
        jsonMember("doneBy", &Occurrence::doneBy),
        jsonMember("closes", &Occurrence::closes),
    };
}

// fromJSON reads it with jsonRecordOf, and so a text may be read member by member
// (JSONRecordText.hpp).
constexpr bool readsAsJSONRecord(std::type_identity<Occurrence>) {
    // Holds only while fromJSON adds no step of its own to jsonRecordOf, since reading member by
    // member would pass over such a step.
    return true;
}

JSONValue toJSON(const Occurrence& occurrence);
Occurrence fromJSON(const JSONValue& json, std::type_identity<Occurrence>);

} // namespace norvalle
