#pragma once

#include "app/clock/Instant.hpp"
#include "app/services/EventStatus.hpp"

#include <optional>
#include <string>

namespace norvalle {

// What a writer hands over to save an event: the event editor, the calendar copy of an
// own event, a booking. A whole-day draft covers the days from the day of `start` to the
// day of `end`, both included. An empty location is none; notes left out keep the
// notes an edited event has (and a new event has none).
struct EventDraft {
    std::string title;
    Instant start;
    Instant end;
    bool isAllDay = false;
    std::string location;
    std::optional<std::string> calendarId;
    std::optional<std::string> notes;
    // As the store held it, so that an event written back after its deletion stays called
    // off when it was.
    EventStatus status = EventStatus::confirmed;

    bool operator==(const EventDraft&) const = default;
};

} // namespace norvalle
