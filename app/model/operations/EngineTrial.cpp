/*
 * Feeds each action the occurrences left by the one before, on an input taken by value, and
 * returns what was thrown instead of letting it escape.
 */
#include "app/model/operations/EngineTrial.hpp"

#include "core/calendar/EngineApply.hpp"

#include <string>

namespace norvalle {

std::exception_ptr engineRefusal(const std::vector<Action>& actions, EngineInput input) {
    int made = 0;
    // The counter gives trial-1, trial-2 and so on, distinct within one run.
    const Engine::NewId newId = [&made] { return "trial-" + std::to_string(++made); };
    try {
        for (const Action& action : actions)
            input.occurrences = Engine::apply(action, input, newId);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace norvalle
