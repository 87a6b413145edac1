#pragma once

#include "core/bookings/CopyPassRecords.hpp"
#include "core/bookings/SystemAgenda.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvalle::CopyPass {

// Keeps own events and their copies in the system calendar in step: writes the
// copies of queued events (`pending`: event id to calendar id), moves copies back
// to moved events, removes copies of deleted events, and reports the follow-ups
// for events whose copy the user moved or deleted. Calls on `agenda` come in the
// order queued events, other events, vanished events, each by ascending event id.
//
// A lookup or removal that the calendar reports as failed leaves the event's link
// as it was and decides nothing: an unknown answer never deletes or unlinks. So does a
// vanished event's copy not found in a calendar that cannot be seen: its removal waits.
Report run(SystemAgenda& agenda, const std::vector<Base>& bases, const Links& links,
           const std::map<std::string, std::string>& pending, CalendarDate today);

// One lookup `run` makes: SystemAgenda::find's arguments.
struct Lookup {
    std::optional<std::string> localId;
    std::optional<std::string> uid;
    std::optional<std::string> calendarId;

    bool operator==(const Lookup&) const = default;
};

// The lookups `run` makes over these inputs, in its order. Each one's arguments come
// from the inputs alone, never from an earlier answer, so that a caller can look them
// all up before the pass.
std::vector<Lookup> lookups(const std::vector<Base>& bases, const Links& links,
                            const std::map<std::string, std::string>& pending, CalendarDate today);

} // namespace norvalle::CopyPass
