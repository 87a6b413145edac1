#pragma once

// Whether the new-thing sheet can offer the assistant, and if not, why.

#include "app/editor/assistant/AssistantSettings.hpp"
#include "app/editor/assistant/ThingAssistantFile.hpp"

#include <optional>
#include <string>

namespace norvalle::ThingAssistant {

// "noInstructions" without a configuration, "unavailable" without an endpoint, else
// "available". Only "available" is acted upon; the others only tell why.
std::string availability(const std::optional<File>& file,
                         const std::optional<AssistantSettings>& settings);

} // namespace norvalle::ThingAssistant
