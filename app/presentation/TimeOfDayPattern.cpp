/*
 * Reads the pattern back out of the formatter DateFormatCache gives for the skeleton.
 */
#include "app/presentation/TimeOfDayPattern.hpp"

#include "app/presentation/DateFormatCache.hpp"

#include <unicode/smpdtfmt.h>

namespace norvalle {

std::string timeOfDayPattern(const DisplayLocale& locale) {
    // Only SimpleDateFormat has toPattern; the cast gives null for a missing formatter and for
    // another kind alike, so one test covers both.
    const auto* format = dynamic_cast<const icu::SimpleDateFormat*>(
        DateFormatCache::formatter(locale.icuName(), timeOfDaySkeleton));
    if (!format) {
        return "HH:mm";
    }
    icu::UnicodeString pattern;
    format->toPattern(pattern);
    std::string out;
    pattern.toUTF8String(out);
    return out;
}

} // namespace norvalle
