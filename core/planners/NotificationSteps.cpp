#include "core/calendar/EngineConfig.hpp"
#include "core/planners/NotificationPlanner.hpp"

namespace norvalle::NotificationPlanner {
namespace {

Tone toneAt(std::int64_t offset) {
    if (offset < EngineConfig::reminderPhaseBounds[0]) {
        return Tone::gentle;
    }
    return offset <= 0 ? Tone::soon : Tone::overdue;
}

} // namespace

std::vector<Step> steps(CalendarDate start, CalendarDate momentEnd, CalendarDate end) {
    std::vector<Step> result;
    for (CalendarDate day = start; day <= end;) {
        const std::int64_t offset = day.daysSince(momentEnd);
        result.push_back(Step{day, toneAt(offset)});
        const CalendarDate next = day.addingDays(EngineConfig::reminderSpacing(offset));
        if (next <= day) {
            break; // saturated at the end of the representable days
        }
        day = next;
    }
    return result;
}

} // namespace norvalle::NotificationPlanner
