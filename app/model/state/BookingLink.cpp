// The equality and the JSON form of a booking link.
#include "app/model/state/BookingLink.hpp"

#include "core/bookings/BookingFollowJSON.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/text/TextEquality.hpp"

#include <tuple>

namespace norvalle {

bool BookingLink::Deleted::operator==(const Deleted& other) const {
    // An absent uid and a present one differ; two present ones compare as text, so an "é" stored
    // as one code point equals an "e" with a combining accent.
    return text::sameText(uid, other.uid) && until == other.until;
}

bool BookingLink::operator==(const BookingLink& other) const {
    // The ties hold references, so nothing is copied. A new field must be added to both, at the
    // same position, or links that differ only in it would count as equal.
    return text::sameFields(std::tie(eventId, calendarId, last, deleted),
                            std::tie(other.eventId, other.calendarId, other.last, other.deleted));
}

JSONValue toJSON(const BookingLink::Deleted& deleted) {
    JSONValue object = JSONValue::object();
    setOptionalMember(object, "uid", deleted.uid);
    // Written without condition, because fromJSON requires it.
    setMember(object, "until", deleted.until);
    return object;
}

BookingLink::Deleted fromJSON(const JSONValue& json, std::type_identity<BookingLink::Deleted>) {
    return {optionalMember<std::string>(json, "uid"), requiredMember<CalendarDate>(json, "until")};
}

JSONValue toJSON(const BookingLink& link) {
    JSONValue object = JSONValue::object();
    setMember(object, "eventId", link.eventId);
    setOptionalMember(object, "calendarId", link.calendarId);
    setOptionalMember(object, "last", link.last);
    setOptionalMember(object, "deleted", link.deleted);
    return object;
}

BookingLink fromJSON(const JSONValue& json, std::type_identity<BookingLink>) {
    // The values fill the struct by position, so their order must stay that of the field
    // declarations. An object holding just "eventId" gives a link with the other three fields
    // empty.
    return {requiredMember<std::string>(json, "eventId"),
            optionalMember<std::string>(json, "calendarId"),
            optionalMember<BookingFollow::Agreement>(json, "last"),
            optionalMember<BookingLink::Deleted>(json, "deleted")};
}

} // namespace norvalle
