#include "app/services/IcsCostlyZones.hpp"

#include "app/clock/DayBridge.hpp"
#include "app/services/IcsEventPrivate.hpp"
#include "app/services/IcsRuleLists.hpp"
#include "app/services/IcsRulePeriodDays.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace norvalle {

using namespace ics;

namespace {

// A clock changes once or twice a year. Some programs write the rule of a change as a
// week of days of which one weekday is taken (BYMONTHDAY=8,...,14;BYDAY=SU), which the
// reckoning of a year's days counts as several: a week of changes a year is let through.
constexpr std::int64_t mostChangesInAYear = 7;

// Dates listed for changes (RDATE) stand for the irregular history of a zone whose rule
// changed: a handful each time. Past this many, the list is no zone's history.
constexpr std::size_t mostListedChanges = 32;

std::vector<icalcomponent*> observancesOf(icalcomponent* zone) {
    auto found = componentsOf(zone, ICAL_XSTANDARD_COMPONENT);
    for (auto* daylight : componentsOf(zone, ICAL_XDAYLIGHT_COMPONENT))
        found.push_back(daylight);
    return found;
}

bool repeatsMoreOftenThanYearly(icalcomponent* observance) {
    for (auto* property : propertiesOf(observance, ICAL_RRULE_PROPERTY)) {
        auto rule = icalproperty_get_rrule(property);
        if (rule.freq != ICAL_YEARLY_RECURRENCE)
            return true;
        auto days = icsMostDaysOfAPeriod(rule).value_or(366);
        auto times = std::max<std::int64_t>(icsListLength(rule.by_hour), 1) *
                     std::max<std::int64_t>(icsListLength(rule.by_minute), 1) *
                     std::max<std::int64_t>(icsListLength(rule.by_second), 1);
        if (days * times > mostChangesInAYear)
            return true;
    }
    return false;
}

// Why libical would list the zone's changes at great cost; none when it would not.
std::optional<std::string> costOf(icalcomponent* zone) {
    std::size_t listed = 0;
    for (auto* observance : observancesOf(zone)) {
        if (repeatsMoreOftenThanYearly(observance))
            return "its changes repeating more often than yearly";
        listed += propertiesOf(observance, ICAL_RDATE_PROPERTY).size();
    }
    if (listed > mostListedChanges)
        return "its changes listing more than " + std::to_string(mostListedChanges) + " dates";
    return std::nullopt;
}

// The TZOFFSETTO of the first observance that has one, in seconds east of UTC.
std::optional<int> firstOffsetOf(icalcomponent* zone) {
    for (auto* observance : componentsOf(zone, ICAL_ANY_COMPONENT))
        if (auto* offset = icalcomponent_get_first_property(observance, ICAL_TZOFFSETTO_PROPERTY))
            if (icalproperty_get_value(offset))
                return icalproperty_get_tzoffsetto(offset);
    return std::nullopt;
}

std::string offsetText(int seconds) {
    char text[16];
    auto magnitude = std::abs(seconds);
    std::snprintf(text, sizeof text, "%c%02d:%02d", seconds < 0 ? '-' : '+', magnitude / 3600,
                  magnitude / 60 % 60);
    return text;
}

// The zone's observances replaced by one that holds `offset` from the earliest times on.
void holdAt(icalcomponent* zone, int offset) {
    for (auto* observance : observancesOf(zone)) {
        icalcomponent_remove_component(zone, observance);
        icalcomponent_free(observance);
    }
    auto* standard = icalcomponent_new(ICAL_XSTANDARD_COMPONENT);
    auto start = icaltime_from_string("16010101T000000");
    icalcomponent_add_property(standard, icalproperty_new_dtstart(start));
    icalcomponent_add_property(standard, icalproperty_new_tzoffsetfrom(offset));
    icalcomponent_add_property(standard, icalproperty_new_tzoffsetto(offset));
    icalcomponent_add_component(zone, standard);
}

} // namespace

std::vector<std::string> readCostlyZonesAtFixedOffsets(icalcomponent* calendar) {
    std::vector<std::string> said;
    for (auto* zone : componentsOf(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        auto tzid = textOf(zone, ICAL_TZID_PROPERTY).value_or("");
        if (DayBridge::known(tzid))
            continue;
        auto cost = costOf(zone);
        if (!cost)
            continue;
        if (auto offset = firstOffsetOf(zone)) {
            holdAt(zone, *offset);
            said.push_back("reads its time zone " + tzid + " at the fixed offset " +
                           offsetText(*offset) + ", " + *cost);
        } else {
            icalcomponent_remove_component(calendar, zone);
            icalcomponent_free(zone);
            said.push_back("reads its time zone " + tzid + " as floating times, " + *cost +
                           " and no offset read");
        }
    }
    return said;
}

} // namespace norvalle
