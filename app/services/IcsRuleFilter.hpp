#pragma once

// What the limiting parts of a repeating rule leave open: the days, and the stretches
// of a day, in which it can give a start. Private to the event file's implementation
// (included by .cpp files only), so that libical stays out of every public header.

#include "app/services/IcsRuleSteps.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <bitset>
#include <cstdint>
#include <libical/ical.h>
#include <vector>

namespace norvalle {

// A superset of the starts libical gives for a rule of the Gregorian calendar: every
// start libical gives lies on a day admitDay accepts and, for a rule whose step is
// shorter than an hour or a minute, inside one of the stretches. Parts libical reads in
// ways this does not follow (BYDAY positions, BYWEEKNO, BYSETPOS, negative days in a
// rule of a day or shorter) admit more than libical gives, never less, so that walking
// only what is admitted loses no start.
class IcsRuleFilter {
public:
    // Seconds [from, to) of a day.
    struct Stretch {
        std::int64_t from = 0;
        std::int64_t to = 0;
    };

    explicit IcsRuleFilter(const icalrecurrencetype& rule);

    // Whether BYMONTH, BYMONTHDAY, BYYEARDAY and the weekdays of BYDAY admit the day.
    bool admitsDay(CalendarDate day) const;
    // Whether a day from `first` on is admitted. The days of the calendar repeat their
    // months, weekdays and leap days within every 57 years (each holds 28 years without
    // a century that skips its leap day), so a day is looked for that long at most.
    // Each day looked at takes a step; false once the steps are spent.
    bool admitsSomeDayFrom(CalendarDate first, IcsRuleSteps& steps) const;
    // The stretches of every admitted day that BYHOUR and BYMINUTE leave open for a
    // rule stepping in seconds (both) or minutes (BYHOUR); the whole day otherwise.
    // Sorted, apart from one another, on whole minutes.
    const std::vector<Stretch>& stretches() const { return stretches_; }

private:
    static constexpr int maxYearDay = 366;

    bool hasMonths_ = false;
    bool hasMonthDays_ = false;
    bool hasYearDays_ = false;
    bool hasWeekdays_ = false;
    std::bitset<13> months_;
    std::bitset<32> monthDays_;        // 1 ... 31
    std::bitset<32> monthDaysFromEnd_; // 1 for the last day, 2 for the one before, ...
    std::bitset<maxYearDay + 1> yearDays_;
    std::bitset<maxYearDay + 1> yearDaysFromEnd_;
    std::bitset<8> weekdays_; // 1 Monday ... 7 Sunday
    std::vector<Stretch> stretches_;
};

} // namespace norvalle
