#include "core/records/Event.hpp"

#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/text/TextEquality.hpp"

namespace norvalle {

bool Event::isValid() const {
    bool timed = startTime && endTime && !allDay && tz;
    bool wholeDays = !startTime && !endTime && allDay && !tz;
    return !title.empty() && endDate >= startDate && (timed || wholeDays);
}

bool Event::operator==(const Event& other) const {
    using text::sameText;
    return sameText(id, other.id) && sameText(title, other.title) && sameText(place, other.place) &&
           sameText(note, other.note) && allDay == other.allDay && startDate == other.startDate &&
           sameText(startTime, other.startTime) && endDate == other.endDate &&
           sameText(endTime, other.endTime) && sameText(tz, other.tz) &&
           sameText(copyUid, other.copyUid);
}

JSONValue toJSON(const Event& event) {
    return jsonObjectOf(event);
}

Event fromJSON(const JSONValue& json, std::type_identity<Event>) {
    Event event;
    event.id = requiredMember<std::string>(json, "id");
    event.title = requiredMember<std::string>(json, "title");
    event.place = optionalMember<std::string>(json, "place");
    event.note = optionalMember<std::string>(json, "note");
    event.allDay = requiredMember<bool>(json, "allDay");
    event.startDate = requiredMember<CalendarDate>(json, "startDate");
    event.startTime = optionalMember<std::string>(json, "startTime");
    event.endDate = requiredMember<CalendarDate>(json, "endDate");
    event.endTime = optionalMember<std::string>(json, "endTime");
    event.tz = optionalMember<std::string>(json, "tz");
    event.copyUid = optionalMember<std::string>(json, "copyUid");
    return event;
}

} // namespace norvalle

std::size_t std::hash<norvalle::Event>::operator()(const norvalle::Event& event) const {
    using norvalle::text::combineHash;
    using norvalle::text::textHash;
    std::size_t seed = textHash(event.id);
    combineHash(seed, textHash(event.title));
    combineHash(seed, textHash(event.place));
    combineHash(seed, textHash(event.note));
    combineHash(seed, std::hash<bool>{}(event.allDay));
    combineHash(seed, std::hash<norvalle::CalendarDate>{}(event.startDate));
    combineHash(seed, textHash(event.startTime));
    combineHash(seed, std::hash<norvalle::CalendarDate>{}(event.endDate));
    combineHash(seed, textHash(event.endTime));
    combineHash(seed, textHash(event.tz));
    combineHash(seed, textHash(event.copyUid));
    return seed;
}
