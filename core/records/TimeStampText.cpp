// Formatting the 24-character UTC time stamps.
#include "core/records/TimeStampText.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace norvalle {

// Works in whole milliseconds throughout: round the offset, add it to the floored time, clamp,
// then split into day and time of day.
std::string timeStampText(std::chrono::system_clock::time_point now, double clockOffset) {
    using namespace std::chrono;
    // Days from 1970 of 0000-01-01 and of 10000-01-01.
    constexpr sys_days earliest = sys_days(year(0) / January / 1);
    constexpr sys_days latest = sys_days(year(10000) / January / 1);

    // llround has no usable result for NaN, infinity or values beyond its range. A non-finite
    // offset therefore counts as 0, and the clamp keeps the product within 1e15 milliseconds.
    auto offset = std::isfinite(clockOffset)
                      ? milliseconds(std::llround(std::clamp(clockOffset, -1e12, 1e12) * 1000))
                      : milliseconds(0);
    auto moment = floor<milliseconds>(now) + offset;
    // `latest` itself would need a five-digit year, so the highest moment is one millisecond
    // before it.
    moment = std::clamp(moment, time_point_cast<milliseconds>(earliest),
                        time_point_cast<milliseconds>(latest) - milliseconds(1));

    // floor rounds towards the past, so the remainder is not negative before 1970 either: one
    // millisecond before the epoch gives 1969-12-31 and 23:59:59.999.
    auto day = floor<days>(moment);
    year_month_day date(day);
    hh_mm_ss time(moment - day); // [0, 24 h)
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()),
                  int(time.subseconds().count()));
    return text;
}

} // namespace norvalle
