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
    if (icsListLength(rule.by_set_pos) == 0)
        return std::nullopt;
    if (auto days = icsMostDaysOfAPeriod(rule); days && !reachesAPosition(rule, *days))
        return std::string("no ") + (rule.freq == ICAL_MONTHLY_RECURRENCE ? "month" : "year") +
               " holds the positions its BYSETPOS asks for";
    return std::nullopt;
}

} // namespace norvalle
