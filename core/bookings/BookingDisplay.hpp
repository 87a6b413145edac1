#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/calendar/ListedThing.hpp"
#include "core/calendar/LocalDateTime.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/records/Event.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Which bookings and completions the agenda draws itself, and which calendar
// events it therefore keeps out because they mirror them.
namespace norvalle::BookingEvents {

// A completed or passed appointment, or a completion, drawn as a done block.
struct Done {
    std::string occurrenceId;
    std::string trackerId;
    CalendarDate day;
    std::optional<std::string> time;

    bool operator==(const Done&) const = default;
};

struct Display {
    // Occurrences the agenda draws itself; ascending, no repeats.
    std::vector<std::string> masked;
    // By day, then occurrence id.
    std::vector<Done> done;

    bool operator==(const Display&) const = default;
};

struct Hidden {
    // Own event ids; ascending, no repeats.
    std::vector<std::string> events;
    // Calendar event ids (copy uids, appointment uids); ascending, no repeats.
    std::vector<std::string> uids;

    bool operator==(const Hidden&) const = default;
};

Display display(const std::vector<Engine::ListedThing>& entries, CalendarDate today,
                const std::optional<LocalDateTime>& now);

// Computes each input's cycle; an input the engine refuses is left out. Uses the
// first input's today and now.
Display display(const std::vector<EngineInput>& inputs);

// The own events and uids that mirror the masked occurrences, plus the events of
// `events` named in `extra`. The done slots are not consulted.
Hidden hidden(const std::vector<std::string>& masked, const std::vector<Done>& done,
              const std::vector<Occurrence>& occurrences, const std::vector<Event>& events,
              const std::set<std::string>& extra);

} // namespace norvalle::BookingEvents
