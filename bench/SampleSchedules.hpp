#pragma once

// The mix of rules the benchmarks' sample books give their things: monthly, yearly,
// a winter season, fortnightly, and every six months from an anchor date.
#include "core/calendar/Schedule.hpp"

namespace norvalle::bench {

inline Schedule sampleSchedule(int index) {
    switch (index % 5) {
    case 0:
        return Schedule::interval(DateDuration::make(0, 1, 0, 0));
    case 1:
        return Schedule::interval(DateDuration::make(1, 0, 0, 0));
    case 2:
        return Schedule::seasonal(MonthDay::make(11, 1), MonthDay::make(2, 28));
    case 3:
        return Schedule::interval(DateDuration::make(0, 0, 2, 0));
    default:
        return Schedule::anchor("birth", DateDuration::make(0, 6, 0, 0), true);
    }
}

} // namespace norvalle::bench
