#pragma once

#include "core/bookings/BookingFollow.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/json/JSONValue.hpp"

#include <map>
#include <optional>
#include <string>
#include <type_traits>

namespace norvalle {

// This device's link from an open booking (its occurrence) to the system-calendar
// event that mirrors it.
struct BookingLink {
    // The memory of an event that the user deleted in the calendar.
    struct Deleted {
        std::optional<std::string> uid;
        // The link is kept up to and including this day.
        CalendarDate until;

        bool operator==(const Deleted& other) const;
    };

    std::string eventId;
    std::optional<std::string> calendarId;
    // The booking's and the event's moments when they last agreed.
    std::optional<BookingFollow::Agreement> last;
    std::optional<Deleted> deleted;

    // All fields equal, texts under canonical equivalence.
    bool operator==(const BookingLink& other) const;
};

// Occurrence identifier to its booking link.
using BookingLinks = std::map<std::string, BookingLink>;

// JSON objects whose absent members are left out. Reading needs "eventId" (and
// "until" in a deletion memory); other members may be missing.
JSONValue toJSON(const BookingLink::Deleted& deleted);
BookingLink::Deleted fromJSON(const JSONValue& json, std::type_identity<BookingLink::Deleted>);
JSONValue toJSON(const BookingLink& link);
BookingLink fromJSON(const JSONValue& json, std::type_identity<BookingLink>);

} // namespace norvalle
