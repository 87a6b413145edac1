#pragma once

#include "app/services/Instant.hpp"

#include <optional>
#include <string>

namespace norvalle {

// What the event editor hands over to save an event.
struct EventDraft {
    std::string title;
    Instant start;
    Instant end;
    bool isAllDay = false;
    std::string location;
    std::optional<std::string> calendarId;

    bool operator==(const EventDraft&) const = default;
};

} // namespace norvalle
