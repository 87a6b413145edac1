#pragma once

// The language of a typed sentence, which chooses the examples the model is shown.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvalle {

struct LanguageHypothesis {
    std::string code;
    double probability = 0;
};

// A recogniser of the language of a sentence, limited to candidate language codes
// (unconstrained when there are none).
class SentenceLanguage {
public:
    virtual ~SentenceLanguage() = default;
    // The best guess, or none when it has none.
    virtual std::optional<LanguageHypothesis>
    best(std::string_view sentence, const std::vector<std::string>& candidates) const = 0;
};

namespace ThingAssistant {

// The least probability at which a recognised language is believed.
inline constexpr double believedProbability = 0.8;

// The recogniser's language when it is at least `believedProbability` sure, else the
// application's language.
std::string language(std::string_view sentence, const std::vector<std::string>& among,
                     const SentenceLanguage& recogniser, const std::string& applicationLanguage);

} // namespace ThingAssistant

} // namespace norvalle
