#pragma once

// The two questions of a reading: the sentence read into a proposal, and the proposal
// matched to a ready-made thing of the catalog.

#include "app/editor/assistant/LanguageModel.hpp"
#include "app/editor/assistant/ReadingContext.hpp"
#include "app/editor/assistant/SentenceLanguage.hpp"
#include "app/editor/assistant/ThingAssistantFile.hpp"
#include "core/planners/ThingProposal.hpp"

#include <optional>
#include <string>

namespace norvalle::ThingAssistant {

// What one reading asks, fixed on the interface thread when it starts.
struct ReadingInput {
    File file;
    ReadingContext context;
    std::string sentence;
    // The language whose examples the model is shown.
    std::string language;
};

// A reading of the sentence as typed, in the language recognised among those the
// reading's examples are given in (the application's when not sure enough).
ReadingInput readingInput(File file, ReadingContext context, std::string sentence,
                          const SentenceLanguage& recogniser,
                          const std::string& applicationLanguage);

// The reading's question, under the schema "ThingProposal". Throws SchemaFailure when
// the schema cannot be made (no thing types): nothing is asked then.
ModelQuestion readingQuestion(const ReadingInput& input);

// The matching question for a proposal, under the schema "Suggestion"; none, and no
// matching, when the proposal has no title, nothing is left of it once tidied, the
// catalog is empty or the schema cannot be made.
std::optional<ModelQuestion> matchingQuestion(const ReadingInput& input,
                                              const ThingProposal& proposal);

// The proposal with `closest` and `same` as the match gave them, absent included.
ThingProposal withMatch(ThingProposal proposal, const ThingProposal& match);

} // namespace norvalle::ThingAssistant
