#pragma once

// What the new-thing sheet needs of the assistant: whether it is offered, the
// configuration a reading follows, the language model that answers, and the recogniser
// of a sentence's language.

#include "app/editor/assistant/LanguageModel.hpp"
#include "app/editor/assistant/SentenceLanguage.hpp"
#include "app/editor/assistant/TextcatRecogniser.hpp"
#include "app/editor/assistant/ThingAssistantFile.hpp"
#include "app/editor/assistant/ThingAssistantSetup.hpp"

#include <memory>
#include <optional>
#include <string>

namespace norvalle {

struct AddSheetAssistant {
    // "available", "noInstructions" or "unavailable".
    std::string availability = "unavailable";
    std::optional<ThingAssistant::File> file;
    std::shared_ptr<LanguageModel> model;
    std::shared_ptr<const SentenceLanguage> recogniser =
        std::make_shared<TextcatRecogniser>(TextcatRecogniser::installedFingerprints());

    static AddSheetAssistant from(const ThingAssistantSetup& setup);

    // Only an available assistant with its configuration and model is offered.
    bool isOffered() const { return availability == "available" && file && model; }
};

} // namespace norvalle
