/*
 * Turns the pass's records into JSON and back, from a single link up to the whole report.
 * Agreements use the form defined for BookingFollow, and the report's two maps go through
 * textMapJSON, while its lists use the member helpers. Each reader must accept what its writer
 * produces, so names and optional members have to change in pairs.
 */
#include "core/bookings/CopyPassJSON.hpp"

#include "core/bookings/BookingFollowJSON.hpp"
#include "core/bookings/TextMapJSON.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/json/RawValueJSON.hpp"

namespace norvalle::CopyPass {

using std::optional;
using std::string;

JSONValue toJSON(const Base& base) {
    JSONValue object = JSONValue::object();
    setMember(object, "event", base.event);
    setMember(object, "updatedAt", base.updatedAt);
    setOptionalMember(object, "bookedOn", base.bookedOn);
    return object;
}

// The own event is nested whole under "event"; updatedAt and bookedOn sit beside it because they
// are fields of Base.
Base fromJSON(const JSONValue& json, std::type_identity<Base>) {
    return {requiredMember<Event>(json, "event"), requiredMember<string>(json, "updatedAt"),
            optionalMember<CalendarDate>(json, "bookedOn")};
}

JSONValue toJSON(const Copy& copy) {
    JSONValue object = JSONValue::object();
    setMember(object, "localId", copy.localId);
    setOptionalMember(object, "uid", copy.uid);
    setOptionalMember(object, "calendarId", copy.calendarId);
    setMember(object, "date", copy.date);
    setOptionalMember(object, "time", copy.time);
    setOptionalMember(object, "modifiedAt", copy.modifiedAt);
    return object;
}

Copy fromJSON(const JSONValue& json, std::type_identity<Copy>) {
    // Filled by position: five of the six fields are text, so a swapped pair of the same kind
    // would compile and mix up values such as uid and calendarId.
    return {requiredMember<string>(json, "localId"),    optionalMember<string>(json, "uid"),
            optionalMember<string>(json, "calendarId"), requiredMember<CalendarDate>(json, "date"),
            optionalMember<string>(json, "time"),       optionalMember<string>(json, "modifiedAt")};
}

// A missing "copy" is a valid answer. calendarVisible is required because it decides whether that
// absence may count as a deletion.
JSONValue toJSON(const Found& found) {
    JSONValue object = JSONValue::object();
    setOptionalMember(object, "copy", found.copy);
    setMember(object, "calendarVisible", found.calendarVisible);
    return object;
}

Found fromJSON(const JSONValue& json, std::type_identity<Found>) {
    return {optionalMember<Copy>(json, "copy"), requiredMember<bool>(json, "calendarVisible")};
}

JSONValue toJSON(const Written& written) {
    JSONValue object = JSONValue::object();
    setMember(object, "localId", written.localId);
    setOptionalMember(object, "uid", written.uid);
    setMember(object, "calendarId", written.calendarId);
    return object;
}

// Unlike in Link, localId and calendarId are required here: a finished write has to say where the
// copy is.
Written fromJSON(const JSONValue& json, std::type_identity<Written>) {
    return {requiredMember<string>(json, "localId"), optionalMember<string>(json, "uid"),
            requiredMember<string>(json, "calendarId")};
}

// Each member is optional, since a link passes through several states: one whose own event has
// vanished carries "gone" and no "last".
JSONValue toJSON(const Link& link) {
    JSONValue object = JSONValue::object();
    setOptionalMember(object, "localId", link.localId);
    setOptionalMember(object, "calendarId", link.calendarId);
    setOptionalMember(object, "uid", link.uid);
    setOptionalMember(object, "last", link.last);
    setOptionalMember(object, "gone", link.gone);
    return object;
}

Link fromJSON(const JSONValue& json, std::type_identity<Link>) {
    return {optionalMember<string>(json, "localId"), optionalMember<string>(json, "calendarId"),
            optionalMember<string>(json, "uid"),
            optionalMember<BookingFollow::Agreement>(json, "last"),
            optionalMember<CalendarDate>(json, "gone")};
}

JSONValue toJSON(Follow::Kind kind) {
    // The qualified name is needed: an unqualified call would find this same overload and recurse
    // without end.
    return norvalle::toJSON(kind);
}

Follow::Kind fromJSON(const JSONValue& json, std::type_identity<Follow::Kind> type) {
    // Qualified for the same reason as the writer; the tag is passed on so that the outer function
    // knows which enum to read.
    return norvalle::fromJSON(json, type);
}

// date and time depend on the kind: the pass leaves both out for deleteBase, while moveBase and
// copyBack carry a date, and a time if the copy has one.
JSONValue toJSON(const Follow& follow) {
    JSONValue object = JSONValue::object();
    setMember(object, "kind", follow.kind);
    setMember(object, "eventId", follow.eventId);
    setOptionalMember(object, "date", follow.date);
    setOptionalMember(object, "time", follow.time);
    return object;
}

Follow fromJSON(const JSONValue& json, std::type_identity<Follow>) {
    return {requiredMember<Follow::Kind>(json, "kind"), requiredMember<string>(json, "eventId"),
            optionalMember<CalendarDate>(json, "date"), optionalMember<string>(json, "time")};
}

JSONValue toJSON(const Report& report) {
    JSONValue object = JSONValue::object();
    // Both maps are keyed by event id; textMapJSON builds their values, so they are set directly
    // instead of through setMember.
    object.set("links", textMapJSON::write(report.links));
    object.set("uids", textMapJSON::write(report.uids));
    setMember(object, "follows", report.follows);
    setMember(object, "unwritten", report.unwritten);
    return object;
}

Report fromJSON(const JSONValue& json, std::type_identity<Report>) {
    Report report;
    // Taken as a raw JSONValue first, so that a report without "links" is not read as one with no
    // links; textMapJSON then reads each entry as a Link.
    report.links = textMapJSON::read<Link>(requiredMember<JSONValue>(json, "links"));
    report.uids = textMapJSON::read<string>(requiredMember<JSONValue>(json, "uids"));
    report.follows = requiredMember<std::vector<Follow>>(json, "follows");
    // Ids of events whose copy could not be written, or not searched for, in the order the pass
    // met them.
    report.unwritten = requiredMember<std::vector<string>>(json, "unwritten");
    return report;
}

} // namespace norvalle::CopyPass
