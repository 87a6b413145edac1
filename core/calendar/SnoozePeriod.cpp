/*
 * Maps a snooze period to its last day; a value outside the two enumerators counts as a week.
 */
#include "core/calendar/SnoozePeriod.hpp"

namespace norvalle {

CalendarDate snoozeEnd(SnoozePeriod period, CalendarDate from) {
    switch (period) {
    case SnoozePeriod::week:
        return from.addingDays(7);
    case SnoozePeriod::month:
        return from.addingMonths(1);
    }
    return from.addingDays(7);
}

} // namespace norvalle
