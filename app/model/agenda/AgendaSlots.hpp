#pragma once

#include "app/clock/WallTime.hpp"
#include "app/model/listing/Listing.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/text/TextEquality.hpp"

#include <optional>
#include <string>
#include <tuple>

// The things and completions the agenda places on its days, and the open bookings
// it mirrors in the calendars.
namespace norvalle {

// An open occurrence with an appointment day of an active thing, with its record's
// stamp.
struct OpenBooking {
    std::string trackerId;
    Occurrence occurrence;
    std::string updatedAt;

    bool operator==(const OpenBooking&) const = default;
};

// A thing placed on a day: at its appointment time, or as a whole-day slot at the
// default start when it has no time that reads.
struct Slot {
    Entry entry;
    CalendarDate day;
    WallTime start;
    bool isWholeDay = false;

    // "appointment-" and the thing's id.
    std::string identity() const { return "appointment-" + entry.tracker().id; }
    bool operator==(const Slot&) const = default;
};

// A done occurrence placed on a day; `once` when the thing does not come back.
struct DoneSlot {
    std::string trackerId;
    std::string occurrenceId;
    std::string title;
    std::string category;
    bool once = false;
    CalendarDate day;
    std::optional<WallTime> start;

    // "done-" and the occurrence's id: two slots of one occurrence share it, though
    // they differ when any field does.
    std::string identity() const { return "done-" + occurrenceId; }
    // All seven fields equal, texts under canonical equivalence.
    bool operator==(const DoneSlot& other) const {
        return text::sameFields(
            std::tie(trackerId, occurrenceId, title, category, once, day, start),
            std::tie(other.trackerId, other.occurrenceId, other.title, other.category, other.once,
                     other.day, other.start));
    }
};

} // namespace norvalle
