// The texts a notification's message inserts, read as what they name.
#include "core/planners/NotificationRequest.hpp"

#include "core/calendar/CalendarDateText.hpp"

namespace norvalle::NotificationPlanner {

std::optional<CalendarDate> Message::date() const {
    const auto found = params.find("date");
    return found == params.end() ? std::nullopt : readCalendarDate(found->second);
}

} // namespace norvalle::NotificationPlanner
