#pragma once

#include "app/services/CalendarStore.hpp"

#include <optional>
#include <string>

namespace norvalle {

// A calendar event that stands for a booked appointment or a copied own event,
// known only by its identifiers, its place in time and its last change.
struct BookingEvent {
    std::string id;
    std::optional<std::string> uid;
    std::optional<std::string> calendarId;
    Instant start;
    bool isAllDay = false;
    std::optional<Instant> modifiedAt;
    // Called off by its organiser (StoreEvent::status): it stands for no appointment.
    bool isCancelled = false;

    bool operator==(const BookingEvent&) const = default;

    // None when the event has no identifier or no start.
    static std::optional<BookingEvent> of(const StoreEvent& event);
};

} // namespace norvalle
