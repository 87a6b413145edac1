/*
 * Reduces two optional inputs to one status word; a missing file is reported first, even when the
 * settings are missing too.
 */
#include "app/editor/assistant/AssistantAvailability.hpp"

namespace norvalle::ThingAssistant {

std::string availability(const std::optional<File>& file,
                         const std::optional<AssistantSettings>& settings) {
    if (!file) {
        return "noInstructions";
    }
    return settings ? "available" : "unavailable";
}

} // namespace norvalle::ThingAssistant
