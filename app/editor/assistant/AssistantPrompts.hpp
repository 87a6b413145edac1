#pragma once

// The user messages of the two questions a reading asks the model.

#include "app/editor/assistant/ReadingContext.hpp"

#include <string>

namespace norvalle::ThingAssistant {

// "Sentence: …", "Their contacts: …", "Their groups, each a list of their contacts: …",
// the names each once, joined with ", ", or "none".
std::string readingPrompt(const std::string& sentence, const ReadingContext& context);

// "Their name: …", "Their sentence: …", "The things the app knows:", then one line
// "- title (kind)" per catalog entry.
std::string matchingPrompt(const std::string& name, const std::string& sentence,
                           const std::vector<CatalogLine>& catalog);

} // namespace norvalle::ThingAssistant
