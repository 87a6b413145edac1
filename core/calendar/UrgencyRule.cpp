/*
 * Grades urgency through a chain of early returns, so the order of the tests decides the result.
 */
#include "core/calendar/UrgencyRule.hpp"

#include "core/calendar/EngineConfig.hpp"

namespace norvalle {

std::optional<Urgency> urgencyFor(Status status, bool snoozed,
                                  std::optional<CalendarDate> actionDate, CalendarDate today) {
    // Comes before the date test, so an overdue thing is late even without an action date; once
    // snoozed, it is graded by its date.
    if (status == Status::overdue && !snoozed) {
        return Urgency::late;
    }
    if (!actionDate) {
        return std::nullopt;
    }
    const int64_t days = actionDate->daysSince(today);
    if (days <= 0) {
        return Urgency::now;
    }
    // The limits are inclusive and must be tested in rising order.
    if (days <= EngineConfig::monthUrgencyDays) {
        return Urgency::month;
    }
    if (days <= EngineConfig::quarterUrgencyDays) {
        return Urgency::quarter;
    }
    return Urgency::later;
}

} // namespace norvalle
