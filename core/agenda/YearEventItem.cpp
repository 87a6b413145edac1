/*
 * Converts the events of the year frieze to and from JSON, leaving their days as given even when
 * `last` lies before `first`.
 */
#include "core/agenda/YearEventItem.hpp"

#include "core/calendar/DateJSON.hpp"

namespace norvalle {

JSONValue toJSON(const YearEventItem& item) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", item.id);
    setMember(json, "first", item.first);
    setMember(json, "last", item.last);
    setOptionalMember(json, "minutes", item.minutes);
    setMember(json, "ofThing", item.ofThing);
    return json;
}

// The values fill the struct by position, so their order must follow the order of its fields.
YearEventItem fromJSON(const JSONValue& json, std::type_identity<YearEventItem>) {
    return {requiredMember<std::string>(json, "id"), requiredMember<CalendarDate>(json, "first"),
            requiredMember<CalendarDate>(json, "last"),
            optionalMember<std::int64_t>(json, "minutes"), memberOr(json, "ofThing", false)};
}

} // namespace norvalle
