/*
 * Carries the four date types through JSON by their own text forms, description() on the way out
 * and parse() on the way in, so the format rules stay with each type.
 */
#include "core/calendar/DateJSON.hpp"

namespace norvalle {

JSONValue toJSON(const CalendarDate& date) {
    return JSONValue(date.description());
}

// The type_identity argument holds no data; it selects the overload, since return types alone
// cannot.
CalendarDate fromJSON(const JSONValue& json, std::type_identity<CalendarDate>) {
    return CalendarDate::parse(json.asString());
}

JSONValue toJSON(const MonthDay& monthDay) {
    return JSONValue(monthDay.description());
}

MonthDay fromJSON(const JSONValue& json, std::type_identity<MonthDay>) {
    return MonthDay::parse(json.asString());
}

JSONValue toJSON(const DateDuration& duration) {
    return JSONValue(duration.description());
}

DateDuration fromJSON(const JSONValue& json, std::type_identity<DateDuration>) {
    return DateDuration::parse(json.asString());
}

JSONValue toJSON(const LocalDateTime& dateTime) {
    return JSONValue(dateTime.description());
}

LocalDateTime fromJSON(const JSONValue& json, std::type_identity<LocalDateTime>) {
    return LocalDateTime::parse(json.asString());
}

} // namespace norvalle
