/*
 * Builds the system text by copying the instruction lines, appending the example lines chosen for
 * the language, and joining the whole.
 */
#include "app/editor/assistant/AssistantInstructions.hpp"

namespace norvalle::ThingAssistant {

namespace {

// Returns a pointer into the caller's map, or null for no examples. The language must match a key
// exactly, and a language present with an empty list doesn't fall back to "en".
const std::vector<std::string>*
exampleLines(const std::string& language,
             const std::optional<std::map<std::string, std::vector<std::string>>>& examples) {
    if (!examples || examples->empty()) {
        return nullptr;
    }
    if (const auto found = examples->find(language); found != examples->end()) {
        return &found->second;
    }
    if (const auto english = examples->find("en"); english != examples->end()) {
        return &english->second;
    }
    return nullptr;
}

} // namespace

std::string
instructions(const std::string& language, const std::vector<std::string>& lines,
             const std::optional<std::map<std::string, std::vector<std::string>>>& examples) {
    std::vector<std::string> all = lines;
    if (const auto* chosen = exampleLines(language, examples)) {
        all.insert(all.end(), chosen->begin(), chosen->end());
    }
    std::string text;
    for (const std::string& line : all) {
        // Compares addresses, not text, so a later line equal to the first still gets its line
        // feed.
        if (&line != &all.front()) {
            text += '\n';
        }
        text += line;
    }
    return text;
}

} // namespace norvalle::ThingAssistant
