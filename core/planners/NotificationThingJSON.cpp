/*
 * Converts reminder steps and planner things to and from JSON. Each pair of functions has to use
 * the same keys, since a key changed on one side only would be lost or refused on the way back. A
 * thing can be read from a short object: id, title and status must be there, and the other members
 * are optional or have a fallback.
 */
#include "core/calendar/DateJSON.hpp"
#include "core/planners/NotificationThing.hpp"

namespace norvalle::NotificationPlanner {

JSONValue toJSON(const Step& step) {
    JSONValue json = JSONValue::object();
    setMember(json, "date", step.date);
    setMember(json, "tone", step.tone);
    return json;
}

Step fromJSON(const JSONValue& json, std::type_identity<Step>) {
    return Step{requiredMember<CalendarDate>(json, "date"), requiredMember<Tone>(json, "tone")};
}

JSONValue toJSON(const Thing& thing) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", thing.id);
    setMember(json, "title", thing.title);
    setMember(json, "profileId", thing.profileId);
    setMember(json, "mode", thing.mode);
    setMember(json, "status", thing.status);
    // Dates and times that may be unset go through setOptionalMember and are read back with
    // optionalMember, so the two lists have to stay in step.
    setOptionalMember(json, "bookFrom", thing.bookFrom);
    setOptionalMember(json, "momentEnd", thing.momentEnd);
    setMember(json, "seasonal", thing.seasonal);
    setOptionalMember(json, "snoozedUntil", thing.snoozedUntil);
    setOptionalMember(json, "appointmentDate", thing.appointmentDate);
    setOptionalMember(json, "appointmentTime", thing.appointmentTime);
    setOptionalMember(json, "presumedDoneOn", thing.presumedDoneOn);
    setMember(json, "told", thing.told);
    setOptionalMember(json, "needsInputSince", thing.needsInputSince);
    return json;
}

Thing fromJSON(const JSONValue& json, std::type_identity<Thing>) {
    Thing thing;
    thing.id = requiredMember<std::string>(json, "id");
    thing.title = requiredMember<std::string>(json, "title");
    // The fallbacks here and below repeat the initial values in the Thing struct. Change both
    // together, or a thing read from JSON will differ from one built in code.
    thing.profileId = memberOr<std::string>(json, "profileId", "me");
    thing.mode = memberOr(json, "mode", Mode::appointment);
    // Status is required although the struct starts as scheduled, so an object without it is not
    // quietly taken for a scheduled thing.
    thing.status = requiredMember<Status>(json, "status");
    thing.bookFrom = optionalMember<CalendarDate>(json, "bookFrom");
    thing.momentEnd = optionalMember<CalendarDate>(json, "momentEnd");
    thing.seasonal = memberOr(json, "seasonal", false);
    thing.snoozedUntil = optionalMember<CalendarDate>(json, "snoozedUntil");
    thing.appointmentDate = optionalMember<CalendarDate>(json, "appointmentDate");
    thing.appointmentTime = optionalMember<std::string>(json, "appointmentTime");
    thing.presumedDoneOn = optionalMember<CalendarDate>(json, "presumedDoneOn");
    // Without this key the presumed completion counts as not yet announced.
    thing.told = memberOr(json, "told", false);
    thing.needsInputSince = optionalMember<CalendarDate>(json, "needsInputSince");
    return thing;
}

} // namespace norvalle::NotificationPlanner
