#pragma once

// The store's listings of days cut into day pieces where the store makes them.

#include "app/clock/DayBridge.hpp"
#include "app/clock/Instant.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/DayEvents.hpp"

#include <memory>

namespace norvalle {

// Cuts listings of days into day pieces (cutIntoDays) as a preparation of the listing, run
// where the store makes it: a week that thousands of long occurrences overlap makes tens
// of thousands of pieces, which on the window's thread would hold it for several frames.
// A listing equal to one cut lately gives the pieces it gave then, and a day cut into the
// pieces it was last given gets that list again, shared (ListedDayPieces,
// GivenDayPieces). Each day's standing events are worked out with its pieces.
class DayPieceCutter {
public:
    DayPieceCutter();
    ~DayPieceCutter();

    // The preparation that cuts a listing of [from, to) into the days of `zone`.
    ListingPreparation cutting(Instant from, Instant to, DayBridge zone) const;
    // The pieces of a listing of [from, to): those its preparation cut, else cut now.
    EventsByDay piecesOf(StoreListing listing, Instant from, Instant to,
                         const DayBridge& zone) const;

private:
    struct Listings;
    // The listing's pieces with their standing events worked out.
    static EventsByDay cut(Listings& listings, StoreListing listing, Instant from, Instant to,
                           const DayBridge& zone);
    // The listing's pieces, sharing the lists given before where they hold.
    static EventsByDay sharedPieces(Listings& listings, StoreListing listing, Instant from,
                                    Instant to, const DayBridge& zone);

    std::shared_ptr<Listings> listings_;
};

} // namespace norvalle
