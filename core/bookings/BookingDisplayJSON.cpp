/*
 * Converts done blocks, displays and hidden lists to JSON objects and back. Writer and reader of a
 * type must agree on the member names, so a rename has to be made in both. The readers fill the
 * structs by position, which ties the order of their arguments to the order of the fields in the
 * header.
 */
#include "core/bookings/BookingDisplayJSON.hpp"

#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONCodec.hpp"

namespace norvalle::BookingEvents {

namespace {

using Texts = std::vector<std::string>;

} // namespace

JSONValue toJSON(const Done& done) {
    JSONValue object = JSONValue::object();
    setMember(object, "occurrenceId", done.occurrenceId);
    setMember(object, "trackerId", done.trackerId);
    setMember(object, "day", done.day);
    setOptionalMember(object, "time", done.time);
    return object;
}

Done fromJSON(const JSONValue& json, std::type_identity<Done>) {
    // Both ids are strings, so swapping the first two would still compile.
    return {requiredMember<std::string>(json, "occurrenceId"),
            requiredMember<std::string>(json, "trackerId"),
            requiredMember<CalendarDate>(json, "day"), optionalMember<std::string>(json, "time")};
}

JSONValue toJSON(const Display& display) {
    JSONValue object = JSONValue::object();
    setMember(object, "masked", display.masked);
    setMember(object, "done", display.done);
    return object;
}

Display fromJSON(const JSONValue& json, std::type_identity<Display>) {
    return {requiredMember<Texts>(json, "masked"), requiredMember<std::vector<Done>>(json, "done")};
}

JSONValue toJSON(const Hidden& hidden) {
    JSONValue object = JSONValue::object();
    setMember(object, "events", hidden.events);
    setMember(object, "uids", hidden.uids);
    return object;
}

Hidden fromJSON(const JSONValue& json, std::type_identity<Hidden>) {
    // Two lists of the same type: only their position tells own event ids from calendar uids.
    return {requiredMember<Texts>(json, "events"), requiredMember<Texts>(json, "uids")};
}

} // namespace norvalle::BookingEvents
