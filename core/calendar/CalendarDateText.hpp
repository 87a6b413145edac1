#pragma once

#include "core/calendar/CalendarDate.hpp"

#include <optional>
#include <string_view>

// Date texts read from places where a wrong one stands for no date at all: stored
// settings, notification payloads, launch arguments.
namespace norvalle {

// YYYY-MM-DD between CalendarDate's bounds, or none.
std::optional<CalendarDate> readCalendarDate(std::string_view text);

} // namespace norvalle
