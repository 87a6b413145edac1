#pragma once

#include "core/bookings/BookingFollow.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <optional>
#include <string>
#include <variant>

// Which side wins when an own event (the base) and its copy in a system
// calendar no longer stand at the same moment. Agreements hold the base's
// moment as `booking` and the copy's as `event`.
namespace norvalle::CopyFollow {

using BookingFollow::Agreement;
using BookingFollow::Moment;

struct Base {
    CalendarDate date;
    // Absent for a whole-day event.
    std::optional<std::string> time;
    std::string updatedAt;
    // The booking day of the appointment the event carries.
    std::optional<CalendarDate> bookedOn;

    Moment moment() const { return {date, time}; }
    bool operator==(const Base&) const = default;
};

// The copy as its calendar shows it now: the same shape as a linked booking event.
using Copy = BookingFollow::Event;

struct Input {
    CalendarDate today;
    std::optional<Base> base;
    std::optional<Copy> copy;
    std::optional<Agreement> last;
    // The calendar that holds (or held) the copy can be read now.
    bool calendarVisible = false;

    bool operator==(const Input&) const = default;
};

struct Action {
    struct MoveCopy {
        Moment moment;
        bool operator==(const MoveCopy&) const = default;
    };
    struct MoveBase {
        Moment moment;
        bool operator==(const MoveBase&) const = default;
    };
    struct None {
        bool operator==(const None&) const = default;
    };
    struct RemoveCopy {
        bool operator==(const RemoveCopy&) const = default;
    };
    struct DeleteBase {
        bool operator==(const DeleteBase&) const = default;
    };

    std::variant<MoveCopy, MoveBase, None, RemoveCopy, DeleteBase> value;

    static Action moveCopy(Moment moment) { return {MoveCopy{std::move(moment)}}; }
    static Action moveBase(Moment moment) { return {MoveBase{std::move(moment)}}; }
    static Action none() { return {None{}}; }
    static Action removeCopy() { return {RemoveCopy{}}; }
    static Action deleteBase() { return {DeleteBase{}}; }

    // "moveCopy", "moveBase", "none", "removeCopy" or "deleteBase".
    std::string name() const;
    // The carried moment of the two moving cases.
    const Moment* moment() const;

    bool operator==(const Action&) const = default;
};

struct Decision {
    Action action;
    std::optional<Agreement> last;

    bool operator==(const Decision&) const = default;
};

// Pure and total.
Decision decide(const Input& input);

} // namespace norvalle::CopyFollow
