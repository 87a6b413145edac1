#pragma once

#include "core/bookings/BookingFollow.hpp"
#include "core/calendar/Action.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/records/Event.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The own events that mirror booked appointments and completions of a thing.
namespace norvalle::BookingEvents {

using BookingFollow::Moment;

// The lengths of new own events.
struct Timing {
    // Carried along; no rule here reads it.
    std::string defaultStart;
    // The length of a timed own event that has none of its own to keep.
    std::int64_t durationMinutes = 0;

    bool operator==(const Timing&) const = default;
};

struct Changes {
    // Every occurrence after the action, with the eventId of an own event made for it.
    std::vector<Occurrence> occurrences;
    // New and moved own events to write, whole.
    std::vector<Event> events;
    // Own events to delete.
    std::vector<std::string> deleted;
    // The new own events among `events`, for a copy in the main calendar.
    std::vector<std::string> toCopy;

    bool operator==(const Changes&) const = default;
};

// The moment an occurrence's own event stands for: its appointment, else the day
// of a completion that records who did it.
std::optional<Moment> slot(const Occurrence& occurrence);

// The event on that day at that HH:MM time, keeping the length of a timed event
// (or taking the timing's) and the span of a whole-day one; whole-day when the
// time is absent or does not read.
Event place(const Event& event, CalendarDate day, const std::optional<std::string>& time,
            const Timing& timing, const std::string& timeZone);

// The new own event for an occurrence's slot; nothing without a slot.
std::optional<Event> event(const Occurrence& occurrence, const std::string& eventId,
                           const std::string& title, const std::optional<std::string>& note,
                           const Timing& timing, const std::string& timeZone);

// What the action's change of the occurrences does to their own events.
// `events` holds the own events linked from `before`; `target` is where a moved
// own event must stand when the move came from its copy. `makeEventId` is called
// once per new own event, in the order of the occurrences.
Changes changes(const Action& action, const std::vector<Occurrence>& before,
                const std::vector<Occurrence>& after, const std::vector<Event>& events,
                const std::string& title, const std::optional<std::string>& note,
                const Timing& timing, const std::string& timeZone,
                const std::optional<Moment>& target,
                const std::function<std::string()>& makeEventId);

} // namespace norvalle::BookingEvents
