/*
 * Decides whether a reader belongs to an audience and carries the audience to and from JSON. The
 * checks run from age to attributes to season, and the first that fails settles the answer. Bounds
 * that are absent restrict nothing.
 */
#include "core/planners/Audience.hpp"

#include "core/calendar/DateJSON.hpp"

#include <algorithm>
#include <utility>

namespace norvalle {
namespace {

// Pairs compare month first and day second, so March 31 comes before April 1.
std::pair<std::int64_t, std::int64_t> monthAndDay(const MonthDay& monthDay) {
    return {monthDay.month, monthDay.day};
}

} // namespace

bool Audience::matches(const ReaderProfile& profile, CalendarDate today) const {
    if (ageMin || ageMax) {
        // Once either bound is set, a profile that yields no age is rejected.
        const std::optional<std::int64_t> age = profile.age(today);
        if (!age || (ageMin && *age < *ageMin) || (ageMax && *age > *ageMax)) {
            return false;
        }
    }
    // An empty list passes, since all_of is true over no elements.
    const bool hasAll = std::all_of(
        requiredAttributes.begin(), requiredAttributes.end(),
        [&](const std::string& attribute) { return profile.attributes.contains(attribute); });
    return hasAll && isInSeason(today);
}

bool Audience::isInSeason(CalendarDate today) const {
    if (!seasonStart || !seasonEnd) {
        return true;
    }
    const std::pair<std::int64_t, std::int64_t> day{today.month(), today.day()};
    const auto start = monthAndDay(*seasonStart);
    const auto end = monthAndDay(*seasonEnd);
    if (start <= end) {
        return start <= day && day <= end;
    }
    // The season runs over the new year, so one side is enough: from November 15 to February 10,
    // December 1 passes by the start, January 5 by the end, and June 1 by neither.
    return day >= start || day <= end;
}

JSONValue toJSON(const Audience& audience) {
    JSONValue json = JSONValue::object();
    setOptionalMember(json, "ageMin", audience.ageMin);
    setOptionalMember(json, "ageMax", audience.ageMax);
    setMember(json, "requires", audience.requiredAttributes);
    setOptionalMember(json, "seasonStart", audience.seasonStart);
    setOptionalMember(json, "seasonEnd", audience.seasonEnd);
    return json;
}

Audience fromJSON(const JSONValue& json, std::type_identity<Audience>) {
    return Audience{
        optionalMember<std::int64_t>(json, "ageMin"), optionalMember<std::int64_t>(json, "ageMax"),
        memberOr(json, "requires", std::vector<std::string>{}),
        optionalMember<MonthDay>(json, "seasonStart"), optionalMember<MonthDay>(json, "seasonEnd")};
}

} // namespace norvalle
