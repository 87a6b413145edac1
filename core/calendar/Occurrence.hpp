#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Outcome.hpp"

#include <cstddef>
#include <optional>
#include <string>

namespace norvalle {

struct EngineInput;

// One cycle of a thing: open while `outcome` is absent, closed once done,
// skipped or missed. Times of day are kept as texts and read by whoever uses them.
//
// Working out a thing's cycle walks its whole history, and a history is mostly
// closed occurrences of which only a few fields are read. Those fields lie
// together at the start of each occurrence, so a long history costs about one
// cache line per occurrence. The JSON form, equality and hashing name every
// field explicitly and do not depend on this order.
struct Occurrence {
    // The id of an open occurrence that this completion closes.
    std::optional<std::string> closes;
    std::optional<Outcome> outcome;
    std::optional<CalendarDate> completedOn;
    // What skipped, anchored and open occurrences add.
    std::optional<CalendarDate> dueDate;
    std::optional<CalendarDate> anchorValue;
    std::string id;
    std::optional<CalendarDate> appointmentDate;
    std::optional<CalendarDate> snoozedUntil;
    std::optional<CalendarDate> bookmarkedOn;
    std::optional<std::string> appointmentTime;
    std::optional<CalendarDate> bookedOn;
    std::optional<CalendarDate> plannedDate;
    bool bookedAtExit = false;
    std::optional<std::string> appointmentPlace;
    std::optional<std::string> plannedTime;
    std::optional<std::string> note;
    std::optional<std::string> calendarEventUid;
    std::optional<std::string> eventId;
    std::optional<std::string> doneBy;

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
