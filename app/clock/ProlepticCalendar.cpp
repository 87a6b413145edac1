/*
 * Builds the calendar that DayBridge clones for its readings.
 */
#include "app/clock/ProlepticCalendar.hpp"

#include <unicode/utypes.h>

namespace norvalle {

std::unique_ptr<icu::GregorianCalendar> prolepticCalendar(const icu::TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone, icu::Locale::getRoot(), status);
    // Puts the switch from Julian at ICU's earliest date, so no Julian years remain.
    calendar->setGregorianChange(-U_DATE_MAX, status);
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    return calendar;
}

} // namespace norvalle
