#include "app/services/IcsRuleRefusal.hpp"

#include "app/services/IcsRuleLists.hpp"
#include "app/services/IcsRulePeriodDays.hpp"

#include <cstdlib>
#include <strings.h>

namespace norvalle {

namespace {

bool ofAnotherCalendar(const icalrecurrencetype& rule) {
    return rule.rscale && *rule.rscale && strcasecmp(rule.rscale, "GREGORIAN") != 0;
}

bool stepsUnderADay(icalrecurrencetype_frequency freq) {
    return freq == ICAL_SECONDLY_RECURRENCE || freq == ICAL_MINUTELY_RECURRENCE ||
           freq == ICAL_HOURLY_RECURRENCE;
}

bool stepsByMonthsOrYears(icalrecurrencetype_frequency freq) {
    return freq == ICAL_MONTHLY_RECURRENCE || freq == ICAL_YEARLY_RECURRENCE;
}

// Whether some value of BYSETPOS names a position among `days`, from the start or the end.
bool reachesAPosition(const icalrecurrencetype& rule, std::int64_t days) {
    for (int position : icsListValues(rule.by_set_pos))
        if (std::abs(position) <= days)
            return true;
    return false;
}

// The most times one weekday falls in a period of the rule: BYDAY=2MO counts Mondays
// within the month for monthly rules and for yearly ones limited to months, else within
// the year. None where BYDAY takes no position.
std::optional<int> mostOfAWeekday(const icalrecurrencetype& rule) {
    if (rule.freq == ICAL_MONTHLY_RECURRENCE)
        return 5;
    if (rule.freq != ICAL_YEARLY_RECURRENCE || icsListLength(rule.by_week_no) > 0)
        return std::nullopt;
    return icsListLength(rule.by_month) > 0 ? 5 : 53;
}

// Whether every value of BYDAY names a weekday by a position no period holds (the sixth
// Monday of a month), so that the rule admits no day at all.
bool namesOnlyUnheldWeekdays(const icalrecurrencetype& rule) {
    const std::optional<int> most = mostOfAWeekday(rule);
    if (!most || icsListLength(rule.by_day) == 0)
        return false;
    for (int day : icsListValues(rule.by_day)) {
        const int position = icalrecurrencetype_day_position(static_cast<short>(day));
        if (position == 0 || std::abs(position) <= *most)
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> icsRuleRefusal(const icalrecurrencetype& rule) {
    bool otherCalendar = ofAnotherCalendar(rule);
    if (otherCalendar || rule.skip != ICAL_SKIP_OMIT) {
        std::string days =
            otherCalendar ? ", in another calendar (RSCALE), " : ", with days moved by SKIP, ";
        if (stepsUnderADay(rule.freq))
            return "its steps under a day" + days + "cannot be walked in bounded time";
        if (stepsByMonthsOrYears(rule.freq))
            return "its months or years" + days + "cannot be searched in bounded time";
        return std::nullopt;
    }
    if (namesOnlyUnheldWeekdays(rule))
        return std::string("no ") + (rule.freq == ICAL_MONTHLY_RECURRENCE ? "month" : "year") +
               " holds the weekdays its BYDAY asks for";
    if (icsListLength(rule.by_set_pos) == 0)
        return std::nullopt;
    if (auto days = icsMostDaysOfAPeriod(rule); days && !reachesAPosition(rule, *days))
        return std::string("no ") + (rule.freq == ICAL_MONTHLY_RECURRENCE ? "month" : "year") +
               " holds the positions its BYSETPOS asks for";
    return std::nullopt;
}

} // namespace norvalle
