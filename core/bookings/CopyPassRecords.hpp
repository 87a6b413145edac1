#pragma once

#include "core/base/RawValue.hpp"
#include "core/bookings/BookingFollow.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/records/Event.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The records that the calendar copy pass reads, exchanges with the system
// calendar and reports.
namespace norvalle::CopyPass {

// An own event's start as the pass compares it: no time for a whole-day event, whatever
// startTime holds.
BookingFollow::Moment startMoment(const Event& event);

// An own event handed to the pass.
struct Base {
    Event event;
    // The stamp of the event's record.
    std::string updatedAt;
    // The booking day of the occurrence whose appointment this event is.
    std::optional<CalendarDate> bookedOn;

    // Its start (startMoment).
    BookingFollow::Moment moment() const { return startMoment(event); }

    bool operator==(const Base&) const = default;
};

// A copy as the system calendar shows it now.
struct Copy {
    std::string localId;
    std::optional<std::string> uid;
    std::optional<std::string> calendarId;
    CalendarDate date;
    std::optional<std::string> time;
    std::optional<std::string> modifiedAt;

    BookingFollow::Moment moment() const { return {date, time}; }
    bool operator==(const Copy&) const = default;
};

// The answer of a lookup that could be made; a lookup that could not is an error.
struct Found {
    std::optional<Copy> copy;
    bool calendarVisible = false;

    bool operator==(const Found&) const = default;
};

struct Written {
    std::string localId;
    std::optional<std::string> uid;
    std::string calendarId;

    bool operator==(const Written&) const = default;
};

// What this device remembers about the copy of one own event.
struct Link {
    std::optional<std::string> localId;
    std::optional<std::string> calendarId;
    std::optional<std::string> uid;
    std::optional<BookingFollow::Agreement> last;
    // Set while the event is gone and its copy was not found; the link lives up
    // to and including this day.
    std::optional<CalendarDate> gone;

    bool operator==(const Link&) const = default;
};

using Links = std::map<std::string, Link>;

struct Follow {
    enum class Kind { moveBase, deleteBase, copyBack };

    Kind kind = Kind::moveBase;
    std::string eventId;
    std::optional<CalendarDate> date;
    std::optional<std::string> time;

    bool operator==(const Follow&) const = default;
};

struct Report {
    Links links;
    // Event id to the shared id of its copy, where that differs from copyUid.
    std::map<std::string, std::string> uids;
    std::vector<Follow> follows;
    // Queued events whose copy was not written, in ascending order.
    std::vector<std::string> unwritten;

    bool operator==(const Report&) const = default;
};

} // namespace norvalle::CopyPass

namespace norvalle {

template <> struct RawValues<CopyPass::Follow::Kind> {
    static constexpr std::string_view name = "CopyPass.Follow.Kind";
    static constexpr std::array<std::string_view, 3> texts = {"moveBase", "deleteBase", "copyBack"};
};

} // namespace norvalle
