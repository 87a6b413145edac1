#pragma once

#include "core/base/RawValue.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/json/JSONValue.hpp"
#include "core/records/Event.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// What the application does with own events of bookings around an undo, a change
// of main agenda and edits of things.
namespace norvalle::BookingEvents {

// The direction in which future bookings change home when the main agenda changes.
enum class AgendaChange { toSystem, toNorvalle };

// Own events that the undo or redo brought back and that belong to an
// appointment, ascending: they need a copy again.
std::vector<std::string> afterUndo(const std::vector<Event>& eventsBefore,
                                   const std::vector<Event>& eventsAfter,
                                   const std::vector<Occurrence>& occurrencesAfter);

// Whether open bookings from today on are affected by the change of main agenda
// from `former` to `current` (system calendar ids; absent for the own agenda).
std::optional<AgendaChange> afterAgendaChange(const std::optional<std::string>& former,
                                              const std::optional<std::string>& current,
                                              const std::vector<Occurrence>& occurrences,
                                              const std::vector<Event>& events, CalendarDate today);

// The own events of open bookings on or after `day`, ascending, repeats kept.
std::vector<std::string> openEventIds(const std::vector<Occurrence>& occurrences, CalendarDate day);

JSONValue toJSON(AgendaChange change);
AgendaChange fromJSON(const JSONValue& json, std::type_identity<AgendaChange>);

} // namespace norvalle::BookingEvents

namespace norvalle {

template <> struct RawValues<BookingEvents::AgendaChange> {
    static constexpr std::string_view name = "BookingEvents.AgendaChange";
    static constexpr std::array<std::string_view, 2> texts = {"toSystem", "toNorvalle"};
};

} // namespace norvalle

template <> struct std::hash<norvalle::BookingEvents::AgendaChange> {
    std::size_t operator()(norvalle::BookingEvents::AgendaChange change) const noexcept {
        return std::hash<std::string_view>{}(norvalle::rawValue(change));
    }
};
