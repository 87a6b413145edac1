#include "core/calendar/CycleJSON.hpp"

namespace norvalle {

JSONValue toJSON(const Cycle& cycle) {
    JSONValue json = JSONValue::object();
    setMember(json, "trackerId", cycle.trackerId);
    setMember(json, "status", cycle.status);
    setOptionalMember(json, "dueDate", cycle.dueDate);
    setOptionalMember(json, "bookFrom", cycle.bookFrom);
    setOptionalMember(json, "momentEnd", cycle.momentEnd);
    setOptionalMember(json, "leadTimeDays", cycle.leadTimeDays);
    setOptionalMember(json, "seasonStart", cycle.seasonStart);
    setOptionalMember(json, "appointmentDate", cycle.appointmentDate);
    setOptionalMember(json, "appointmentTime", cycle.appointmentTime);
    setOptionalMember(json, "appointmentPlace", cycle.appointmentPlace);
    setOptionalMember(json, "snoozedUntil", cycle.snoozedUntil);
    setOptionalMember(json, "actionDate", cycle.actionDate);
    setOptionalMember(json, "urgency", cycle.urgency);
    setMember(json, "bookNow", cycle.bookNow);
    setMember(json, "snoozed", cycle.snoozed);
    setMember(json, "bookmarked", cycle.bookmarked);
    setMember(json, "presumedDone", cycle.presumedDone);
    setOptionalMember(json, "presumedDoneOn", cycle.presumedDoneOn);
    setOptionalMember(json, "lastDoneOn", cycle.lastDoneOn);
    return json;
}

Cycle fromJSON(const JSONValue& json, std::type_identity<Cycle>) {
    Cycle cycle;
    cycle.trackerId = requiredMember<std::string>(json, "trackerId");
    cycle.status = requiredMember<Status>(json, "status");
    cycle.dueDate = optionalMember<CalendarDate>(json, "dueDate");
    cycle.bookFrom = optionalMember<CalendarDate>(json, "bookFrom");
    cycle.momentEnd = optionalMember<CalendarDate>(json, "momentEnd");
    cycle.leadTimeDays = optionalMember<int64_t>(json, "leadTimeDays");
    cycle.seasonStart = optionalMember<CalendarDate>(json, "seasonStart");
    cycle.appointmentDate = optionalMember<CalendarDate>(json, "appointmentDate");
    cycle.appointmentTime = optionalMember<std::string>(json, "appointmentTime");
    cycle.appointmentPlace = optionalMember<std::string>(json, "appointmentPlace");
    cycle.snoozedUntil = optionalMember<CalendarDate>(json, "snoozedUntil");
    cycle.actionDate = optionalMember<CalendarDate>(json, "actionDate");
    cycle.urgency = optionalMember<Urgency>(json, "urgency");
    cycle.bookNow = requiredMember<bool>(json, "bookNow");
    cycle.snoozed = requiredMember<bool>(json, "snoozed");
    cycle.bookmarked = requiredMember<bool>(json, "bookmarked");
    cycle.presumedDone = requiredMember<bool>(json, "presumedDone");
    cycle.presumedDoneOn = optionalMember<CalendarDate>(json, "presumedDoneOn");
    cycle.lastDoneOn = optionalMember<CalendarDate>(json, "lastDoneOn");
    return cycle;
}

} // namespace norvalle
