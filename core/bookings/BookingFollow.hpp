#pragma once

#include "core/calendar/CalendarDate.hpp"

#include <optional>
#include <string>
#include <variant>

// Which side wins when a booked appointment and its calendar event no longer
// stand at the same moment, judged against the last moment both agreed on.
namespace norvalle::BookingFollow {

// A day with an optional HH:MM time, compared as text.
struct Moment {
    CalendarDate date;
    std::optional<std::string> time;

    bool operator==(const Moment&) const = default;
};

// The last pair of moments on which the two sides agreed.
struct Agreement {
    Moment booking;
    Moment event;

    bool operator==(const Agreement&) const = default;
};

struct Booking {
    CalendarDate date;
    std::optional<std::string> time;
    CalendarDate bookedOn;
    std::string updatedAt;

    bool operator==(const Booking&) const = default;
};

// The linked calendar event as the calendar shows it now.
struct Event {
    CalendarDate date;
    std::optional<std::string> time;
    std::optional<std::string> modifiedAt;

    Moment moment() const { return {date, time}; }
    bool operator==(const Event&) const = default;
};

struct Input {
    CalendarDate today;
    // Assumed for a booking without a time.
    std::string defaultTime;
    Booking booking;
    std::optional<Event> event;
    std::optional<Agreement> last;
    // The calendar that held the event can be read now.
    bool calendarVisible = false;

    bool operator==(const Input&) const = default;
};

struct Action {
    struct RescheduleBooking {
        Moment moment;
        bool operator==(const RescheduleBooking&) const = default;
    };
    struct MoveEvent {
        Moment moment;
        bool operator==(const MoveEvent&) const = default;
    };
    struct None {
        bool operator==(const None&) const = default;
    };
    struct CancelBooking {
        bool operator==(const CancelBooking&) const = default;
    };

    std::variant<RescheduleBooking, MoveEvent, None, CancelBooking> value;

    static Action rescheduleBooking(Moment moment) {
        return {RescheduleBooking{std::move(moment)}};
    }
    static Action moveEvent(Moment moment) { return {MoveEvent{std::move(moment)}}; }
    static Action none() { return {None{}}; }
    static Action cancelBooking() { return {CancelBooking{}}; }

    // "rescheduleBooking", "moveEvent", "none" or "cancelBooking".
    std::string name() const;
    // The carried moment of the two moving cases.
    const Moment* moment() const;

    bool operator==(const Action&) const = default;
};

struct Decision {
    Action action;
    // What the link stores from now on; absent stores none.
    std::optional<Agreement> last;

    bool operator==(const Decision&) const = default;
};

// Pure and total.
Decision decide(const Input& input);

} // namespace norvalle::BookingFollow
