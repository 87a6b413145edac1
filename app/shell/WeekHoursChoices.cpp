/*
 * Lists the hours each picker offers, bounded by the other one's value.
 */
#include "app/shell/WeekHoursChoices.hpp"

#include <algorithm>

namespace norvalle {

namespace {

// Clamped to 0 ... 23, and empty when first passes last: a start of 23 leaves no end.
std::vector<std::int64_t> hoursFrom(std::int64_t first, std::int64_t last) {
    std::vector<std::int64_t> hours;
    for (std::int64_t hour = std::max<std::int64_t>(first, 0);
         hour <= std::min<std::int64_t>(last, 23); ++hour)
        hours.push_back(hour);
    return hours;
}

} // namespace

std::vector<std::int64_t> weekStartChoices(const WeekHours& hours) {
    return hoursFrom(0, hours.end - 1);
}

std::vector<std::int64_t> weekEndChoices(const WeekHours& hours) {
    return hoursFrom(hours.start + 1, 23);
}

} // namespace norvalle
