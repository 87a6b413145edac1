/*
 * Writes the user messages as labelled plain text, one for reading a sentence and one for matching
 * a name against the catalog.
 */
#include "app/editor/assistant/AssistantPrompts.hpp"

namespace norvalle::ThingAssistant {

namespace {

std::string namesOrNone(const std::vector<std::string>& names) {
    const std::vector<std::string> once = unique(names);
    // The word "none" keeps a label from standing there without a value.
    if (once.empty()) {
        return "none";
    }
    std::string joined;
    for (const std::string& name : once) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

} // namespace

std::string readingPrompt(const std::string& sentence, const ReadingContext& context) {
    return "Sentence: " + sentence + "\nTheir contacts: " + namesOrNone(context.contactNames) +
           "\nTheir groups, each a list of their contacts: " + namesOrNone(context.groupNames);
}

std::string matchingPrompt(const std::string& name, const std::string& sentence,
                           const std::vector<CatalogLine>& catalog) {
    std::string prompt =
        "Their name: " + name + "\nTheir sentence: " + sentence + "\nThe things the app knows:";
    // The line feed comes before each entry, so the prompt doesn't end with one; an empty catalog
    // leaves just the heading.
    for (const CatalogLine& entry : catalog) {
        prompt += "\n- " + entry.title + " (" + entry.kindName + ")";
    }
    return prompt;
}

} // namespace norvalle::ThingAssistant
