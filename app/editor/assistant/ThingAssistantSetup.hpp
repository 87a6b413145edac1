#pragma once

// The assistant as the program sets it up once: the configuration from the resource
// folder, the endpoint from the user defaults, and the language model they give.

#include "app/editor/assistant/AssistantSettings.hpp"
#include "app/editor/assistant/LanguageModel.hpp"
#include "app/editor/assistant/ThingAssistantFile.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace norvalle {

struct ThingAssistantSetup {
    std::optional<ThingAssistant::File> file;
    std::optional<AssistantSettings> settings;

    // Reads "assist.json" of the folder and the "assistant." settings, each with one
    // diagnostic line when it is there but refused.
    static ThingAssistantSetup load(const std::filesystem::path& resourceFolder,
                                    const UserDefaults& defaults);

    // "available", "noInstructions" or "unavailable".
    std::string availability() const;

    // The chat-completions model over libcurl with the settings' limits; none unless the
    // assistant is available.
    std::shared_ptr<LanguageModel> model() const;
};

} // namespace norvalle
