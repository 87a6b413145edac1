#pragma once

// The language model behind a chat-completions endpoint (a local server such as
// llama.cpp's or Ollama's), asked for a JSON object under a strict schema.

#include "app/editor/assistant/AssistantSettings.hpp"
#include "app/editor/assistant/LanguageModel.hpp"
#include "app/network/StoppableTransport.hpp"

#include <memory>

namespace norvalle {

class ChatCompletionsModel final : public LanguageModel {
public:
    // The transport carries the settings' options (AssistantSettings::transportOptions).
    ChatCompletionsModel(AssistantSettings settings, std::shared_ptr<StoppableTransport> transport);

    // POSTs the question to <endpoint>/chat/completions and returns the generated text.
    std::string respond(const ModelQuestion& question, std::stop_token stop) override;

private:
    AssistantSettings settings_;
    std::shared_ptr<StoppableTransport> transport_;
};

} // namespace norvalle
