#pragma once

// The language of a typed sentence by libexttextcat: the n-gram fingerprint of the
// sentence is compared with the fingerprint of each candidate language (Cavnar and
// Trenkle's out-of-place distance), and only the candidates' fingerprints are loaded, so
// no other language can be found.

#include "app/editor/assistant/SentenceLanguage.hpp"

#include <cstddef>
#include <filesystem>

namespace norvalle {

class TextcatRecogniser final : public SentenceLanguage {
public:
    // Below this many bytes a sentence is too short to tell: a single word such as
    // "garage", "piano" or "taxes" belongs to several languages.
    static constexpr std::size_t shortestSentence = 12;

    // `fingerprints`: the folder of the library's "<code>.lm" files.
    explicit TextcatRecogniser(std::filesystem::path fingerprints);

    // The folder the installed library's data package fills.
    static std::filesystem::path installedFingerprints();

    // The closest candidate language. The library gives distances, not probabilities: it
    // holds every language within 3% of the closest distance as likely as the closest,
    // so the probability is 1 divided by the number of such languages (1 when the
    // closest stands alone). None for a sentence shorter than `shortestSentence`, when no
    // candidate has a fingerprint (one diagnostic line), or when the library does not
    // open (said once). Without candidates, every language of the folder is one.
    std::optional<LanguageHypothesis>
    best(std::string_view sentence, const std::vector<std::string>& candidates) const override;

private:
    std::filesystem::path fingerprints_;
};

} // namespace norvalle
