// The versions of one event that its components hold: a server that sends a new version
// of the event, or of a moved or renamed occurrence, may leave the old one beside it.

#include "app/services/IcsEventPrivate.hpp"

#include <limits>
#include <map>
#include <tuple>

namespace norvalle {

using namespace ics;

std::tuple<std::int64_t, std::int64_t> ics::revisionOf(icalcomponent* component) {
    auto* stamp = icalcomponent_get_first_property(component, ICAL_DTSTAMP_PROPERTY);
    std::int64_t stamped = std::numeric_limits<std::int64_t>::min();
    if (stamp) {
        auto time = icalproperty_get_dtstamp(stamp);
        if (!icaltime_is_null_time(time))
            stamped =
                std::int64_t(icaltime_as_timet_with_zone(time, icaltimezone_get_utc_timezone()));
    }
    return {sequenceOf(component), stamped};
}

namespace {

// Takes `superseded` out of the event's calendar.
void dropComponent(icalcomponent* root, icalcomponent* superseded) {
    icalcomponent_remove_component(root, superseded);
    icalcomponent_free(superseded);
}

} // namespace

void IcsEvent::Parts::dropSupersededVersions() {
    // The series first: whether its starts are days decides how the changes' original
    // starts read.
    icalcomponent* series = nullptr;
    for (auto* component : componentsOf(root.get(), ICAL_VEVENT_COMPONENT)) {
        if (hasRecurrenceId(component))
            continue;
        if (!series) {
            series = component;
            continue;
        }
        auto* superseded = component;
        // Of equal versions the one written last stands.
        if (revisionOf(component) >= revisionOf(series))
            std::swap(superseded, series);
        dropComponent(root.get(), superseded);
    }
    bool wholeDays = isWholeDaySeries();
    std::map<Instant, icalcomponent*> standing;
    for (auto* change : changed()) {
        auto originalStart = originalStartOf(
            icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY), wholeDays);
        auto [kept, first] = standing.try_emplace(originalStart, change);
        if (first)
            continue;
        auto* superseded = change;
        if (revisionOf(change) >= revisionOf(kept->second))
            std::swap(superseded, kept->second);
        dropComponent(root.get(), superseded);
    }
}

} // namespace norvalle
