/*
 * Cleans a copy of the input and leaves the caller's own occurrences as they were.
 */
#include "core/calendar/DroppingClosed.hpp"
#include "core/calendar/EngineInput.hpp"

namespace norvalle {

EngineInput EngineInput::droppingClosed() const {
    EngineInput copy = *this;
    copy.occurrences = Engine::droppingClosed(occurrences);
    return copy;
}

} // namespace norvalle
