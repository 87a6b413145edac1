#pragma once

// The chat-completions exchange: the request body of one question and the reading of
// the answer.

#include "app/editor/assistant/LanguageModel.hpp"
#include "core/cloud/HttpTransport.hpp"
#include "core/planners/ThingProposal.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace norvalle::ChatCompletions {

// {"model", "messages": [system = instructions, user = prompt], "temperature": 0,
// "response_format": a strict json_schema}; "model" only when one is named.
std::string requestBody(const ModelQuestion& question, const std::optional<std::string>& model);

// The first choice's message content. Throws LanguageModelFailure for a status outside
// 2xx, a body that is not JSON, or one without a text content.
std::string generatedContent(const HttpResponse& response);

// The generated object as a proposal: unknown keys ignored, null read as absent.
// Throws LanguageModelFailure when it is not a JSON object or a key has the wrong type.
ThingProposal decodeProposal(std::string_view content);

} // namespace norvalle::ChatCompletions
