/*
 * Loads the assistant's two inputs and turns them into a language model: load() fills file and
 * settings, availability() judges the pair, and model() builds a client only when that judgement
 * is "available".
 */
#include "app/editor/assistant/ThingAssistantSetup.hpp"

#include "app/editor/assistant/AssistantAvailability.hpp"
#include "app/editor/assistant/ChatCompletionsModel.hpp"

namespace norvalle {

ThingAssistantSetup ThingAssistantSetup::load(const std::filesystem::path& resourceFolder,
                                              const UserDefaults& defaults) {
    return {ThingAssistant::loadFile(resourceFolder / "assist.json"),
            AssistantSettings::read(defaults)};
}

std::string ThingAssistantSetup::availability() const {
    return ThingAssistant::availability(file, settings);
}

std::shared_ptr<LanguageModel> ThingAssistantSetup::model() const {
    if (availability() != "available") {
        return nullptr;
    }
    // Dereferencing settings here relies on "available" never being answered while settings is
    // empty.
    return std::make_shared<ChatCompletionsModel>(
        *settings, std::make_shared<CurlTransport>(settings->transportOptions()));
}

} // namespace norvalle
