#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Outcome.hpp"

#include <cstddef>
#include <optional>
#include <string>

namespace norvalle {

struct EngineInput;

// One cycle of a thing: open while `outcome` is absent, closed once done,
// skipped or missed. Field order is the JSON order and the order of equality
// and hashing. Times of day are kept as texts and read by whoever uses them.
struct Occurrence {
    std::string id;
    std::optional<CalendarDate> dueDate;
    std::optional<CalendarDate> bookedOn;
    std::optional<CalendarDate> appointmentDate;
    std::optional<std::string> appointmentTime;
    std::optional<std::string> appointmentPlace;
    bool bookedAtExit = false;
    std::optional<CalendarDate> anchorValue;
    std::optional<CalendarDate> snoozedUntil;
    std::optional<CalendarDate> bookmarkedOn;
    std::optional<CalendarDate> plannedDate;
    std::optional<std::string> plannedTime;
    std::optional<Outcome> outcome;
    std::optional<CalendarDate> completedOn;
    std::optional<std::string> note;
    std::optional<std::string> calendarEventUid;
    std::optional<std::string> eventId;
    std::optional<std::string> doneBy;
    // The id of an open occurrence that this completion closes.
    std::optional<std::string> closes;

    bool isOpen() const { return !outcome.has_value(); }
    bool isDone() const { return outcome == Outcome::done; }

    // This open occurrence as done on its appointment day, the snooze cleared and,
    // for an anchor schedule, the anchor date it belonged to recorded.
    Occurrence doneAtAppointment(const EngineInput& input) const;

    // Texts compare under canonical equivalence, every other field exactly.
    bool operator==(const Occurrence& other) const;
};

} // namespace norvalle

template <> struct std::hash<norvalle::Occurrence> {
    std::size_t operator()(const norvalle::Occurrence& occurrence) const noexcept;
};
