#include "core/base/CheckedArithmetic.hpp"
#include "core/calendar/EngineConfig.hpp"
#include "core/planners/NotificationPlanner.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace norvalle::NotificationPlanner {
namespace {

using EngineConfig::reminderPhaseBounds;

Tone toneAt(std::int64_t offset) {
    if (offset < reminderPhaseBounds[0]) {
        return Tone::gentle;
    }
    return offset <= 0 ? Tone::soon : Tone::overdue;
}

// The last offset from the reference day that still takes the spacing of `offset`.
std::int64_t phaseEnd(std::int64_t offset) {
    if (offset < reminderPhaseBounds[0]) {
        return reminderPhaseBounds[0] - 1;
    }
    if (offset <= reminderPhaseBounds[1]) {
        return reminderPhaseBounds[1];
    }
    if (offset <= reminderPhaseBounds[2]) {
        return reminderPhaseBounds[2];
    }
    return std::numeric_limits<std::int64_t>::max();
}

// Far enough inside the day-number limits that no jump below saturates.
bool isWellInside(CalendarDate day) {
    return std::abs(day.dayNumber) < checked::dayNumberLimit / 4;
}

// The first reminder day on or after `from` of the cadence started at `start`, or a
// day before `from` from which walking the cadence reaches the same days. Within one
// phase the days are evenly spaced, so each phase is crossed in one division.
CalendarDate skipTo(CalendarDate start, CalendarDate momentEnd, CalendarDate from) {
    if (!isWellInside(start) || !isWellInside(momentEnd) || !isWellInside(from)) {
        return start;
    }
    std::int64_t day = start.dayNumber;
    while (day < from.dayNumber) {
        const std::int64_t offset = day - momentEnd.dayNumber;
        const std::int64_t spacing = EngineConfig::reminderSpacing(offset);           // [7, 30]
        const std::int64_t toTarget = (from.dayNumber - day + spacing - 1) / spacing; // >= 1
        const std::int64_t lastInPhase = phaseEnd(offset);
        const std::int64_t inPhase = lastInPhase == std::numeric_limits<std::int64_t>::max()
                                         ? toTarget
                                         : (lastInPhase - offset) / spacing + 1; // >= 1
        day += std::min(toTarget, inPhase) * spacing;
    }
    return CalendarDate{day};
}

} // namespace

std::vector<Step> steps(CalendarDate start, CalendarDate momentEnd, CalendarDate end) {
    return stepsFrom(start, momentEnd, start, end);
}

std::vector<Step> stepsFrom(CalendarDate start, CalendarDate momentEnd, CalendarDate from,
                            CalendarDate end) {
    std::vector<Step> result;
    for (CalendarDate day = skipTo(start, momentEnd, from); day <= end;) {
        const std::int64_t offset = day.daysSince(momentEnd);
        if (day >= from) {
            result.push_back(Step{day, toneAt(offset)});
        }
        const CalendarDate next = day.addingDays(EngineConfig::reminderSpacing(offset));
        if (next <= day) {
            break; // saturated at the end of the representable days
        }
        day = next;
    }
    return result;
}

} // namespace norvalle::NotificationPlanner
