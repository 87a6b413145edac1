#pragma once

#include "app/clock/Instant.hpp"
#include "app/services/EventStatus.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace norvalle {

// A calendar event as the agenda shows it: one day's piece of an occurrence, or a
// whole occurrence. `start` and `end` are minutes since midnight; 1440 is the end
// of the day.
struct AgendaEvent {
    std::string id;
    std::string title;
    CalendarDate day;
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool isAllDay = false;
    // The colour of its calendar as the calendar names it (StoreCalendar::color).
    std::string calendarColor;
    std::string eventIdentifier;
    std::optional<std::string> externalId;
    Instant occurrenceStart;
    Instant occurrenceEnd;
    std::optional<std::string> location;
    std::string calendarId;
    bool isEditable = false;
    bool isRecurring = false;
    // Its calendar may be written, but the store would refuse a change of it: its file is
    // damaged (see StoreEvent::isUnchangeable).
    bool isInDamagedFile = false;
    EventStatus status = EventStatus::confirmed;

    // Called off by its organiser: drawn struck through and said so, never counted as
    // taking place.
    bool isCancelled() const { return status == EventStatus::cancelled; }

    // Every field equal, texts under canonical equivalence.
    bool operator==(const AgendaEvent& other) const;
    // Every field equal, texts byte for byte.
    bool isIdenticalTo(const AgendaEvent& other) const;
};

} // namespace norvalle
