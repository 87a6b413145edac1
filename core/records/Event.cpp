/*
 * Checks an event's consistency and delegates its equality, hash and JSON forms to the helpers
 * driven by jsonMembersOf.
 */
#include "core/records/Event.hpp"

#include "core/json/JSONMemberEquality.hpp"

namespace norvalle {

bool Event::isValid() const {
    // Timed and whole-day forms exclude each other; a mixture, such as allDay with a tz, matches
    // neither and is invalid.
    bool timed = startTime && endTime && !allDay && tz;
    bool wholeDays = !startTime && !endTime && allDay && !tz;
    return !title.empty() && endDate >= startDate && (timed || wholeDays);
}

bool Event::operator==(const Event& other) const {
    return sameMembers(*this, other);
}

JSONValue toJSON(const Event& event) {
    return jsonObjectOf(event);
}

Event fromJSON(const JSONValue& json, std::type_identity<Event>) {
    return jsonRecordOf<Event>(json);
}

} // namespace norvalle

std::size_t std::hash<norvalle::Event>::operator()(const norvalle::Event& event) const {
    return norvalle::membersHash(event);
}
