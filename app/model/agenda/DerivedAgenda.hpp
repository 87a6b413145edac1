#pragma once

#include "app/model/agenda/AgendaSlots.hpp"
#include "app/model/agenda/DoneSlots.hpp"
#include "app/model/agenda/OccurrenceScan.hpp"
#include "app/model/listing/Listing.hpp"
#include "app/model/state/BookingLink.hpp"
#include "core/bookings/CopyPassRecords.hpp"
#include "core/records/GlobalState.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

// What the agenda reads many times per drawing, computed together from the state, the
// listing and this device's links, and kept until one of them, the day or the passing
// of an appointment's time changes: the open bookings and the calendar events that
// stand for them, the events to keep out because they mirror the user's things, and
// the planned and done slots of each day.
struct Derived {
    std::int64_t revision = 0;
    std::int64_t linksRevision = 0;
    CalendarDate today;
    std::int64_t passingRevision = 0;
    std::vector<OpenBooking> openBookings;
    // Of two bookings on one key, the later one in the occurrences' order.
    std::map<std::string, OpenBooking> bookingByTracker;
    // Own event ids, their copies' identifiers and booking-event identifiers.
    std::map<std::string, OpenBooking> bookingByEventId;
    // Copy uids and booking-event uids.
    std::map<std::string, OpenBooking> bookingByUid;
    std::set<std::string> hiddenIds;
    std::set<std::string> hiddenUids;
    std::map<CalendarDate, std::vector<Slot>> slotsByDay;
    // The done slots by day, by occurrence and by thing, read from the listing the
    // record is built from, which it keeps.
    DoneSlots done;
    std::set<std::string> linkedIds;
    std::set<std::string> linkedUids;
    // The walk over the state's occurrences the record was built from.
    std::shared_ptr<const OccurrenceScan> occurrences;

    // What the record is built from; the key fields are copied into it.
    struct Sources {
        const GlobalState& state;
        std::shared_ptr<const Listing> listing;
        const BookingLinks& bookingLinks;
        const CopyPass::Links& copyLinks;
        // Where a thing whose appointment has no readable time is placed.
        WallTime defaultStart;
        std::int64_t revision = 0;
        std::int64_t linksRevision = 0;
        CalendarDate today;
        // A walk over the occurrences made before, taken over when it is of `revision`;
        // otherwise the occurrences are walked again.
        std::shared_ptr<const OccurrenceScan> occurrences = nullptr;
        // The passings of appointments' times the listing was computed after.
        std::int64_t passingRevision = 0;
    };
    static Derived build(const Sources& sources);

    Derived() = default;
    Derived(Derived&&) = default;
    Derived& operator=(Derived&&) = default;
    Derived(const Derived&) = delete;
    Derived& operator=(const Derived&) = delete;
};

} // namespace norvalle
