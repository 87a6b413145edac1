/*
 * Prepares the two questions of a reading and joins their answers. readingInput fixes the data and
 * the language first; readingQuestion then asks for a proposal, matchingQuestion uses that
 * proposal's title to ask for a catalog entry, and withMatch merges the second answer into the
 * first. Both questions use the same language and context.
 */
#include "app/editor/assistant/ReadingQuestions.hpp"

#include "app/editor/assistant/AssistantInstructions.hpp"
#include "app/editor/assistant/AssistantPrompts.hpp"
#include "app/editor/assistant/GenerationSchema.hpp"

namespace norvalle::ThingAssistant {

ReadingInput readingInput(File file, ReadingContext context, std::string sentence,
                          const SentenceLanguage& recogniser,
                          const std::string& applicationLanguage) {
    // With no examples the candidates stay empty, which leaves the recogniser unconstrained.
    std::vector<std::string> candidates;
    if (file.read.examples) {
        for (const auto& [code, lines] : *file.read.examples) {
            candidates.push_back(code);
        }
    }
    // Has to run before the return below, which moves the sentence away.
    std::string chosen = language(sentence, candidates, recogniser, applicationLanguage);
    return {std::move(file), std::move(context), std::move(sentence), std::move(chosen)};
}

ModelQuestion readingQuestion(const ReadingInput& input) {
    const Reading& read = input.file.read;
    return {instructions(input.language, read.instructions, read.examples),
            readingPrompt(input.sentence, input.context), "ThingProposal",
            objectSchema(read.fields, choiceLists(input.context))};
}

std::optional<ModelQuestion> matchingQuestion(const ReadingInput& input,
                                              const ThingProposal& proposal) {
    if (!proposal.title || input.context.catalog.empty()) {
        return std::nullopt;
    }
    // The tidied title is what the prompt names; a title that tidies to nothing ends the matching
    // here.
    const std::optional<std::string> name = ThingProposal::tidiedTitle(*proposal.title);
    if (!name) {
        return std::nullopt;
    }
    const Reading& match = input.file.match;
    try {
        return ModelQuestion{instructions(input.language, match.instructions, match.examples),
                             matchingPrompt(*name, input.sentence, input.context.catalog),
                             "Suggestion", objectSchema(match.fields, choiceLists(input.context))};
    } catch (const SchemaFailure&) {
        return std::nullopt;
    }
}

ThingProposal withMatch(ThingProposal proposal, const ThingProposal& match) {
    // Overwrites both members even when the match left them absent, so nothing the first answer
    // put there survives.
    proposal.closest = match.closest;
    proposal.same = match.same;
    return proposal;
}

} // namespace norvalle::ThingAssistant
