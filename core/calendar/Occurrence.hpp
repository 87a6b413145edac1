#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Outcome.hpp"
#include "core/text/SharedText.hpp"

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
// together in the first 64 bytes of each occurrence, so a long history costs one
// cache line per occurrence. The optional texts are shared (8 bytes each, where a
// std::optional<std::string> takes 40), which halves the size of an occurrence
// and makes copying one cheap. The JSON form, equality and hashing follow the
// member table (OccurrenceJSON.hpp), which names every field, and not this order.
struct Occurrence {
    std::optional<Outcome> outcome;
    bool bookedAtExit = false;
    // The id of an open occurrence that this completion closes.
    SharedText closes;
    std::optional<CalendarDate> completedOn;
    // What skipped, anchored and open occurrences add.
    std::optional<CalendarDate> dueDate;
    std::optional<CalendarDate> anchorValue;
    std::string id;
    std::optional<CalendarDate> appointmentDate;
    std::optional<CalendarDate> snoozedUntil;
    std::optional<CalendarDate> bookmarkedOn;
    SharedText appointmentTime;
    std::optional<CalendarDate> bookedOn;
    std::optional<CalendarDate> plannedDate;
    SharedText appointmentPlace;
    SharedText plannedTime;
    SharedText note;
    SharedText calendarEventUid;
    SharedText eventId;
    SharedText doneBy;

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
