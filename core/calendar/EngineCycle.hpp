#pragma once

#include "core/calendar/Cycle.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/calendar/EngineWindow.hpp"

#include <cstddef>
#include <optional>

namespace norvalle::Engine {

// Where the thing stands today. Throws EngineError::openOccurrenceExists when
// its history (after droppingClosed) holds more than one open occurrence.
Cycle cycle(const EngineInput& input);

// The cycle after the booked appointment of the first open occurrence that has
// one, as if that appointment were kept; absent without such an occurrence or
// when nothing comes after it.
std::optional<Cycle> cycleAfterAppointment(const EngineInput& input);

// The position of the first open occurrence whose appointment lies in the past:
// before now when both now and a readable appointment time are known, else
// before today.
std::optional<std::size_t> pastAppointmentIndex(const EngineInput& input);
bool isPastAppointment(const Occurrence& occurrence, const EngineInput& input);

// The status of the cycle from the tracker, its open occurrence and its window;
// the first rule that applies wins.
Status status(const Tracker& tracker, const Occurrence* open, const Window& window,
              CalendarDate today);

} // namespace norvalle::Engine
