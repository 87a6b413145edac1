/*
 * Turns the copy rule's base and input into JSON and back, and writes its decisions. Copies and
 * agreements are BookingFollow types, so their forms come from there.
 */
#include "core/bookings/CopyFollowJSON.hpp"

#include "core/bookings/BookingFollowJSON.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONCodec.hpp"

namespace norvalle::CopyFollow {

JSONValue toJSON(const Base& base) {
    JSONValue object = JSONValue::object();
    setMember(object, "date", base.date);
    setOptionalMember(object, "time", base.time);
    setMember(object, "updatedAt", base.updatedAt);
    setOptionalMember(object, "bookedOn", base.bookedOn);
    return object;
}

// The values fill Base by position: time and updatedAt must stay in this order to match the
// struct.
Base fromJSON(const JSONValue& json, std::type_identity<Base>) {
    return {requiredMember<CalendarDate>(json, "date"), optionalMember<std::string>(json, "time"),
            requiredMember<std::string>(json, "updatedAt"),
            optionalMember<CalendarDate>(json, "bookedOn")};
}

JSONValue toJSON(const Input& input) {
    JSONValue object = JSONValue::object();
    setMember(object, "today", input.today);
    setOptionalMember(object, "base", input.base);
    setOptionalMember(object, "copy", input.copy);
    setOptionalMember(object, "last", input.last);
    setMember(object, "calendarVisible", input.calendarVisible);
    return object;
}

// base and copy may each be absent, and that is meaningful: decide takes a missing base as a
// deleted own event and a missing copy as one that was not found.
Input fromJSON(const JSONValue& json, std::type_identity<Input>) {
    Input input;
    input.today = requiredMember<CalendarDate>(json, "today");
    input.base = optionalMember<Base>(json, "base");
    input.copy = optionalMember<Copy>(json, "copy");
    input.last = optionalMember<Agreement>(json, "last");
    input.calendarVisible = requiredMember<bool>(json, "calendarVisible");
    return input;
}

JSONValue toJSON(const Decision& decision) {
    // Sharing the flat form keeps both rules' decisions in one shape; only the action names
    // differ.
    return BookingFollow::flatDecisionJSON(decision.action.name(), decision.action.moment(),
                                           decision.last);
}

} // namespace norvalle::CopyFollow
