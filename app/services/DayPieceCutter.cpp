/*
 * Cuts a store listing into day pieces and reuses earlier results, so that days cut the same can
 * share one list. The function that cutting() makes returns its pieces as a std::any, and
 * piecesOf() takes such pieces out of the listing's `prepared` or else makes the same cut itself.
 * Both ways go through cut() and sharedPieces(), which looks among the kept listings before it
 * cuts anew. The kept listings serve several threads, so they are used only under their mutex.
 */
#include "app/services/DayPieceCutter.hpp"

#include "app/services/DayPieces.hpp"
#include "app/services/GivenDayPieces.hpp"
#include "app/services/ListedDayPieces.hpp"

#include <mutex>

namespace norvalle {

// The listings cut lately, which cuts on the store's thread and on the caller's may both
// read.
struct DayPieceCutter::Listings {
    std::mutex mutex;
    ListedDayPieces cut;
    GivenDayPieces given;
};

DayPieceCutter::DayPieceCutter() : listings_(std::make_shared<Listings>()) {}

DayPieceCutter::~DayPieceCutter() = default;

ListingPreparation DayPieceCutter::cutting(Instant from, Instant to, DayBridge zone) const {
    // Holds the listings by shared pointer, so that a preparation run after the cutter is gone
    // still has them.
    return [listings = listings_, from, to, zone = std::move(zone)](StoreListing listing) {
        return std::any(cut(*listings, std::move(listing), from, to, zone));
    };
}

EventsByDay DayPieceCutter::piecesOf(StoreListing listing, Instant from, Instant to,
                                     const DayBridge& zone) const {
    if (auto* pieces = std::any_cast<EventsByDay>(&listing.prepared))
        return std::move(*pieces);
    return cut(*listings_, std::move(listing), from, to, zone);
}

EventsByDay DayPieceCutter::cut(Listings& listings, StoreListing listing, Instant from, Instant to,
                                const DayBridge& zone) {
    EventsByDay pieces = sharedPieces(listings, std::move(listing), from, to, zone);
    // Worked out here, where a crowded day costs the window's thread nothing.
    for (const auto& [day, list] : pieces)
        list.standing();
    return pieces;
}

EventsByDay DayPieceCutter::sharedPieces(Listings& listings, StoreListing listing, Instant from,
                                         Instant to, const DayBridge& zone) {
    const std::string zoneId = zone.zoneId();
    {
        const std::lock_guard lock(listings.mutex);
        if (const EventsByDay* cut = listings.cut.find(from, to, zoneId, listing)) {
            EventsByDay pieces = *cut;
            listings.given.share(pieces);
            return pieces;
        }
    }
    // Cut with the mutex released, so that another thread does not wait out a long cut. The
    // listing is read here before it is moved into keep() below.
    EventsByDay pieces = cutIntoDays(listing.events, listing.calendars, from, to, zone);
    const std::lock_guard lock(listings.mutex);
    listings.given.share(pieces);
    listings.cut.keep(from, to, zoneId, std::move(listing), pieces);
    return pieces;
}

} // namespace norvalle
