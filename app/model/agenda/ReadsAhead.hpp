#pragma once

#include "app/services/ListingCallOff.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace norvalle {

// The calendar readings asked ahead of a step (the periods next to the one shown), each
// of a span of days, from its ask until it answers whole or is called off. A step
// elsewhere calls off those it can no longer reach, so that the store's worker reads only
// what the next step may show and a jump is never queued behind them.
class ReadsAhead {
public:
    // A reading of the days [first, last], asked at a revision of the calendars.
    struct Reading {
        CalendarDate first;
        CalendarDate last;
        std::int64_t revision = 0;
        ListingCallOff callOff;
    };

    // Notes the reading asked; gives the word that calls it off, for the store.
    ListingCallOff asked(CalendarDate first, CalendarDate last, std::int64_t revision);
    // The reading of this word answered whole.
    void ended(const ListingCallOff& callOff);
    // Whether the reading of [first, last] asked at `revision` is under way.
    bool isUnderWay(CalendarDate first, CalendarDate last, std::int64_t revision) const;
    // Calls off the readings under way that reach outside [from, to] or were asked at
    // another revision, and gives them.
    std::vector<Reading> callOffBeyond(CalendarDate from, CalendarDate to, std::int64_t revision);
    // Calls off every reading under way, and gives them.
    std::vector<Reading> callOffAll();
    // The readings under way.
    std::size_t size() const { return underWay_.size(); }

private:
    std::vector<Reading> underWay_;
};

} // namespace norvalle
