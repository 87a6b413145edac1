#pragma once

// The listings of days last cut into day pieces, kept with their pieces.

#include "app/clock/Instant.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/DayEvents.hpp"

#include <cstddef>
#include <deque>
#include <string>

namespace norvalle {

// The calendar service's last few listings of days and the pieces it cut them into. A
// period listed again unchanged (the same window and zone, the same calendars and
// occurrences) takes the pieces it gave before, shared: stepping back to a week of
// thousands of occurrences then neither cuts them again nor has the agenda compare
// thousands of new pieces with those it holds to find them the same. A listing with an
// occurrence that has no identifier is not kept: each cut gives it a new one.
class ListedDayPieces {
public:
    // How many listings are kept, the latest ones.
    static constexpr std::size_t kept = 4;

    // The pieces cut before from a listing equal to `listing` of [from, to) in the zone;
    // none when there is no such listing.
    const EventsByDay* find(Instant from, Instant to, const std::string& zoneId,
                            const StoreListing& listing) const;
    // Keeps the listing and its pieces, in place of the oldest one kept when there are
    // already `kept` of them.
    void keep(Instant from, Instant to, std::string zoneId, StoreListing listing,
              EventsByDay pieces);

private:
    struct Listed {
        Instant from;
        Instant to;
        std::string zoneId;
        StoreListing listing;
        EventsByDay pieces;
    };

    std::deque<Listed> listed_;
};

} // namespace norvalle
