/*
 * Turns the follow rule's records into JSON objects and back, and writes decisions in one flat
 * form. Nested records go through the member helpers, so an Input is built from the Booking, Event
 * and Agreement forms defined here. Reader and writer of a record must use the same member names
 * and agree on which are optional.
 */
#include "core/bookings/BookingFollowJSON.hpp"

#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONCodec.hpp"

namespace norvalle::BookingFollow {

JSONValue toJSON(const Moment& moment) {
    JSONValue object = JSONValue::object();
    setMember(object, "date", moment.date);
    setOptionalMember(object, "time", moment.time);
    return object;
}

// The unnamed type_identity parameter carries no data; it only selects the overload, since
// functions cannot differ by return type alone.
Moment fromJSON(const JSONValue& json, std::type_identity<Moment>) {
    return {requiredMember<CalendarDate>(json, "date"), optionalMember<std::string>(json, "time")};
}

JSONValue toJSON(const Agreement& agreement) {
    JSONValue object = JSONValue::object();
    setMember(object, "booking", agreement.booking);
    setMember(object, "event", agreement.event);
    return object;
}

// Both moments are required: half an agreement could not be judged against.
Agreement fromJSON(const JSONValue& json, std::type_identity<Agreement>) {
    return {requiredMember<Moment>(json, "booking"), requiredMember<Moment>(json, "event")};
}

JSONValue toJSON(const Booking& booking) {
    JSONValue object = JSONValue::object();
    setMember(object, "date", booking.date);
    setOptionalMember(object, "time", booking.time);
    setMember(object, "bookedOn", booking.bookedOn);
    setMember(object, "updatedAt", booking.updatedAt);
    return object;
}

Booking fromJSON(const JSONValue& json, std::type_identity<Booking>) {
    // The values fill the struct by position, so their order must follow the field order in
    // Booking; date and bookedOn share a type, and swapping them would still compile.
    return {requiredMember<CalendarDate>(json, "date"), optionalMember<std::string>(json, "time"),
            requiredMember<CalendarDate>(json, "bookedOn"),
            requiredMember<std::string>(json, "updatedAt")};
}

JSONValue toJSON(const Event& event) {
    JSONValue object = JSONValue::object();
    setMember(object, "date", event.date);
    setOptionalMember(object, "time", event.time);
    setOptionalMember(object, "modifiedAt", event.modifiedAt);
    return object;
}

Event fromJSON(const JSONValue& json, std::type_identity<Event>) {
    // time and modifiedAt are both optional strings, so only their position here tells them apart.
    return {requiredMember<CalendarDate>(json, "date"), optionalMember<std::string>(json, "time"),
            optionalMember<std::string>(json, "modifiedAt")};
}

JSONValue toJSON(const Input& input) {
    JSONValue object = JSONValue::object();
    setMember(object, "today", input.today);
    setMember(object, "defaultTime", input.defaultTime);
    setMember(object, "booking", input.booking);
    setOptionalMember(object, "event", input.event);
    setOptionalMember(object, "last", input.last);
    setMember(object, "calendarVisible", input.calendarVisible);
    return object;
}

// Filled by name rather than by position, so this reader does not depend on the field order of
// Input.
Input fromJSON(const JSONValue& json, std::type_identity<Input>) {
    Input input;
    input.today = requiredMember<CalendarDate>(json, "today");
    input.defaultTime = requiredMember<std::string>(json, "defaultTime");
    input.booking = requiredMember<Booking>(json, "booking");
    input.event = optionalMember<Event>(json, "event");
    input.last = optionalMember<Agreement>(json, "last");
    input.calendarVisible = requiredMember<bool>(json, "calendarVisible");
    return input;
}

// Takes the action as a name and a moment pointer instead of a Decision, so that CopyFollow, which
// has its own Action type, can share the same form.
JSONValue flatDecisionJSON(std::string_view action, const Moment* moment,
                           const std::optional<Agreement>& last) {
    JSONValue object = JSONValue::object();
    setMember(object, "action", action);
    // Null stands for an action that carries no moment, such as "none"; the object then has
    // neither "date" nor "time".
    if (moment != nullptr) {
        setMember(object, "date", moment->date);
        setOptionalMember(object, "time", moment->time);
    }
    setOptionalMember(object, "last", last);
    return object;
}

JSONValue toJSON(const Decision& decision) {
    // action.moment() points into decision, which outlives this call, so nothing is copied.
    return flatDecisionJSON(decision.action.name(), decision.action.moment(), decision.last);
}

} // namespace norvalle::BookingFollow
