#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/DateDuration.hpp"
#include "core/calendar/LocalDateTime.hpp"
#include "core/calendar/MonthDay.hpp"
#include "core/json/JSONValue.hpp"

#include <type_traits>

// JSON forms of the date types: one string holding the text form. A malformed
// text fails with the parser's CoreError; a value that is not a string is a
// JSON type mismatch.
namespace norvalle {

JSONValue toJSON(const CalendarDate& date);
CalendarDate fromJSON(const JSONValue& json, std::type_identity<CalendarDate>);

JSONValue toJSON(const MonthDay& monthDay);
MonthDay fromJSON(const JSONValue& json, std::type_identity<MonthDay>);

JSONValue toJSON(const DateDuration& duration);
DateDuration fromJSON(const JSONValue& json, std::type_identity<DateDuration>);

JSONValue toJSON(const LocalDateTime& dateTime);
LocalDateTime fromJSON(const JSONValue& json, std::type_identity<LocalDateTime>);

} // namespace norvalle
