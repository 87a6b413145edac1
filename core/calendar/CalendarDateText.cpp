// Date texts where a wrong one is no date.
#include "core/calendar/CalendarDateText.hpp"

#include "core/base/CoreError.hpp"

namespace norvalle {

std::optional<CalendarDate> readCalendarDate(std::string_view text) {
    try {
        return CalendarDate::parse(text);
    } catch (const CoreError&) {
        return std::nullopt;
    }
}

} // namespace norvalle
