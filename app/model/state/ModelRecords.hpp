#pragma once

#include "app/clock/WallTime.hpp"
#include "app/services/AgendaEvent.hpp"
#include "core/calendar/Action.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/text/TextEquality.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// The small records the model's observed properties hold for the screens: the change
// they follow, the open event editor and the answers that wait for a confirmation.
namespace norvalle {

// The thing the agenda and the pile scroll to; a fresh id makes them follow again.
struct FollowedChange {
    std::string trackerId;
    std::string id;

    bool operator==(const FollowedChange&) const = default;
};

// The one item selected in the agenda: a thing's booking, a calendar event, a thing's
// band or a done slot (by its occurrence). Equal only in the same case with equal
// payloads (identifiers under canonical equivalence); an event compares on every
// field, its colour included.
struct Selection {
    struct Booking {
        std::string trackerId;
        bool operator==(const Booking& other) const {
            return text::sameText(trackerId, other.trackerId);
        }
    };
    struct EventItem {
        AgendaEvent event;
        bool operator==(const EventItem&) const = default;
    };
    struct Band {
        std::string trackerId;
        bool operator==(const Band& other) const {
            return text::sameText(trackerId, other.trackerId);
        }
    };
    struct Done {
        std::string occurrenceId;
        bool operator==(const Done& other) const {
            return text::sameText(occurrenceId, other.occurrenceId);
        }
    };
    std::variant<Booking, EventItem, Band, Done> value;

    bool operator==(const Selection&) const = default;
};

// The event editor: an existing event, or a new one at a day, time and length.
struct EventSheet {
    struct Edit {
        AgendaEvent event;
    };
    struct New {
        CalendarDate day;
        WallTime time;
        std::int64_t minutes = 0;
    };
    std::variant<Edit, New> value;
};

// A move of a thing's appointment or done mark that waits for its confirmation.
struct PendingMove {
    std::string trackerId;
    std::string title;
    CalendarDate fromDay;
    std::optional<WallTime> fromTime;
    CalendarDate day;
    std::optional<WallTime> time;
    Action action;
};

// A completion dropped on a day, waiting for its confirmation.
struct PendingCompletion {
    std::string trackerId;
    std::string title;
    CalendarDate day;
    std::optional<WallTime> time;
};

// A thing dropped to be booked or planned, with when it then comes back.
struct PendingPlace {
    std::string trackerId;
    std::string title;
    bool isTask = false;
    CalendarDate day;
    std::optional<WallTime> time;
    std::optional<std::string> then;
};

} // namespace norvalle
