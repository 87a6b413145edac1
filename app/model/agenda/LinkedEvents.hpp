#pragma once

#include "app/model/state/BookingLink.hpp"
#include "core/bookings/CopyPassRecords.hpp"
#include "core/records/GlobalState.hpp"

#include <set>
#include <string>

// The calendar events that this device's booking and copy links, and the state's
// occurrences and own events, tie to the user's things.
namespace norvalle::LinkedEvents {

struct Keys {
    // Calendar event identifiers.
    std::set<std::string> ids;
    // Calendar uids.
    std::set<std::string> uids;

    bool operator==(const Keys&) const = default;
};

// The events one occurrence is linked to: its own event's copy (by the copy link's
// local identifier and the event's copy uid), its booking link's event and its
// calendar uid.
Keys ofOccurrence(const Occurrence& occurrence, const GlobalState& state,
                  const BookingLinks& bookingLinks, const CopyPass::Links& copyLinks);

// The copy link's local identifier of an own event; the copy uid of an own event.
std::optional<std::string> copyLocalId(const CopyPass::Links& copyLinks,
                                       const std::string& eventId);
std::optional<std::string> copyUid(const GlobalState& state, const std::string& eventId);

} // namespace norvalle::LinkedEvents
