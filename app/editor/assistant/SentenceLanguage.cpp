/*
 * Picks between the recognised language and the application's.
 */
#include "app/editor/assistant/SentenceLanguage.hpp"

namespace norvalle::ThingAssistant {

std::string language(std::string_view sentence, const std::vector<std::string>& among,
                     const SentenceLanguage& recogniser, const std::string& applicationLanguage) {
    const std::optional<LanguageHypothesis> best = recogniser.best(sentence, among);
    // A probability of exactly 0.8 is enough. TextcatRecogniser gives 1 for a lone closest
    // language but 0.5 for two alike, which falls back.
    if (best && best->probability >= believedProbability) {
        return best->code;
    }
    return applicationLanguage;
}

} // namespace norvalle::ThingAssistant
