#pragma once

#include "core/calendar/CalendarDate.hpp"

namespace norvalle {

// The calendar date an ISO text ("2025-03-14") names: tests write their days as text.
inline CalendarDate day(const char* text) {
    return CalendarDate::parse(text);
}

} // namespace norvalle
