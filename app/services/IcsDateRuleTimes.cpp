#include "app/services/IcsDateRuleTimes.hpp"

#include "app/services/IcsRuleLists.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace norvalle {

namespace {

// Whether a list that limits times lets midnight through: an empty one does.
template <std::size_t capacity> bool letsMidnightThrough(const short (&list)[capacity]) {
    auto values = icsListValues(list);
    return values.empty() || std::find(values.begin(), values.end(), 0) != values.end();
}

// Whole: libical writes a default into the first place of some lists, and would then
// read on to the values behind it.
template <std::size_t capacity> void clearList(short (&list)[capacity]) {
    std::fill(std::begin(list), std::end(list), short(ICAL_RECURRENCE_ARRAY_MAX));
}

// The seconds of the rule's step unit, under a day; none for longer steps.
std::optional<std::int64_t> stepUnitSeconds(icalrecurrencetype_frequency freq) {
    switch (freq) {
    case ICAL_SECONDLY_RECURRENCE:
        return 1;
    case ICAL_MINUTELY_RECURRENCE:
        return 60;
    case ICAL_HOURLY_RECURRENCE:
        return 3600;
    default:
        return std::nullopt;
    }
}

// libical checks the lists of the rule's own unit and of the units above it; those of
// smaller units place the times within each step.
bool limitingListsLetMidnightThrough(const icalrecurrencetype& rule) {
    bool hours = letsMidnightThrough(rule.by_hour);
    bool minutes = letsMidnightThrough(rule.by_minute);
    bool seconds = letsMidnightThrough(rule.by_second);
    switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE:
        return hours && minutes && seconds;
    case ICAL_MINUTELY_RECURRENCE:
        return hours && minutes;
    default:
        return hours;
    }
}

// The lists of units above the rule's own, below a day: libical only checks them. The
// list of its own unit it also walks, each of its values once per unit above.
void clearListsAboveItsUnit(icalrecurrencetype& rule) {
    if (rule.freq != ICAL_HOURLY_RECURRENCE)
        clearList(rule.by_hour);
    if (rule.freq == ICAL_SECONDLY_RECURRENCE)
        clearList(rule.by_minute);
}

bool listsItsOwnUnit(const icalrecurrencetype& rule) {
    switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE:
        return icsListLength(rule.by_second) > 0;
    case ICAL_MINUTELY_RECURRENCE:
        return icsListLength(rule.by_minute) > 0;
    default:
        return icsListLength(rule.by_hour) > 0;
    }
}

} // namespace

std::optional<icalrecurrencetype> icsTimesOfDateRule(const icalrecurrencetype& rule) {
    auto unit = stepUnitSeconds(rule.freq);
    if (!unit)
        return rule;
    if (!limitingListsLetMidnightThrough(rule))
        return std::nullopt;
    auto times = rule;
    clearListsAboveItsUnit(times);
    if (!icaltime_is_null_time(rule.until)) {
        times.until.is_date = 0;
        times.until.zone = nullptr;
        times.until.hour = 23;
        times.until.minute = 59;
        times.until.second = 59;
    }
    if (rule.count > 0)
        return times;
    clearList(times.by_hour);
    clearList(times.by_minute);
    clearList(times.by_second);
    if (listsItsOwnUnit(rule) || std::int64_t(rule.interval) * *unit < 86400) {
        times.freq = ICAL_HOURLY_RECURRENCE;
        times.interval = 24;
    }
    return times;
}

} // namespace norvalle
