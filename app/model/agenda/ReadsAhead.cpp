/*
 * Keeps the list of readings under way: asked() puts one in, and ended() or one of the two
 * calling-off methods takes it out. The ListingCallOff made in asked() is both the word that stops
 * a reading and the key by which ended() finds it, so the caller has to keep the one it was given.
 */
#include "app/model/agenda/ReadsAhead.hpp"

#include <algorithm>
#include <utility>

namespace norvalle {

ListingCallOff ReadsAhead::asked(CalendarDate first, CalendarDate last, std::int64_t revision) {
    underWay_.push_back({first, last, revision, ListingCallOff{}});
    return underWay_.back().callOff;
}

void ReadsAhead::ended(const ListingCallOff& callOff) {
    std::erase_if(underWay_, [&](const Reading& reading) { return reading.callOff == callOff; });
}

bool ReadsAhead::isUnderWay(CalendarDate first, CalendarDate last, std::int64_t revision) const {
    return std::any_of(underWay_.begin(), underWay_.end(), [&](const Reading& reading) {
        return reading.first == first && reading.last == last && reading.revision == revision;
    });
}

std::vector<ReadsAhead::Reading> ReadsAhead::callOffBeyond(CalendarDate from, CalendarDate to,
                                                           std::int64_t revision) {
    std::vector<Reading> calledOff;
    std::erase_if(underWay_, [&](const Reading& reading) {
        // Only a reading wholly within [from, to] stays: with days 1 to 31 in reach, one of days
        // 20 to 31 stays and one of days 25 to 35 goes.
        const bool beyond =
            reading.revision != revision || reading.first < from || to < reading.last;
        if (beyond) {
            reading.callOff.callOff();
            calledOff.push_back(reading);
        }
        return beyond;
    });
    return calledOff;
}

std::vector<ReadsAhead::Reading> ReadsAhead::callOffAll() {
    for (const Reading& reading : underWay_)
        reading.callOff.callOff();
    return std::exchange(underWay_, {});
}

} // namespace norvalle
