#pragma once

#include "core/calendar/Action.hpp"
#include "core/calendar/Cycle.hpp"
#include "core/calendar/EngineInput.hpp"

#include <functional>
#include <string>
#include <vector>

namespace norvalle::Engine {

// Gives a fresh occurrence id; called once per occurrence an action creates.
using NewId = std::function<std::string()>;

// The thing's occurrences after the action: the input's list without the
// occurrences closed elsewhere, changed in place, new ones appended. Throws
// EngineError when the action does not fit; a refused action never calls newId.
std::vector<Occurrence> apply(const Action& action, const EngineInput& input, const NewId& newId);

// The occurrence an action works on: the open one, else a new one appended to
// occurrences, due on the cycle's due day.
Occurrence& openOrNewOccurrence(std::vector<Occurrence>& occurrences, const Cycle& cycle,
                                const NewId& newId);

// "The last time was this day", resolved into a completion, an edit of the
// latest completion, an added past completion or nothing.
std::vector<Occurrence> applySetLastTime(CalendarDate day, const EngineInput& input,
                                         const NewId& newId);

// The day of a completion given without a day: the first open occurrence's
// appointment day when it is not after today, otherwise today.
CalendarDate completionDay(const EngineInput& input);

} // namespace norvalle::Engine
