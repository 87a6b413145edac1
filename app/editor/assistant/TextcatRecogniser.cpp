#include "app/editor/assistant/TextcatRecogniser.hpp"

#include "app/editor/assistant/TextcatLibrary.hpp"
#include "core/base/Diagnostics.hpp"

#include <algorithm>
#include <libexttextcat/constants.h>
#include <memory>
#include <system_error>

namespace norvalle {

namespace {

struct FingerprintDone {
    const TextcatLibrary* textcat;
    void operator()(void* fingerprint) const { textcat->done(fingerprint); }
};
using Fingerprint = std::unique_ptr<void, FingerprintDone>;

struct Distance {
    std::string code;
    int score;
};

// None when the sentence is too short for the library to fingerprint.
Fingerprint sentencePrint(const TextcatLibrary& textcat, std::string_view sentence) {
    Fingerprint print(textcat.init(nullptr), FingerprintDone{&textcat});
    if (!print) {
        return print;
    }
    textcat.setProperty(print.get(), TCPROP_UTF8AWARE, TC_TRUE);
    textcat.setProperty(print.get(), TCPROP_MINIMUM_DOCUMENT_SIZE,
                        static_cast<sint4>(TextcatRecogniser::shortestSentence));
    // The library may look past the given size for the end of a run of spaces: it gets a
    // terminated copy.
    const std::string text(sentence);
    if (textcat.create(print.get(), text.c_str(), static_cast<uint4>(text.size()), MAXNGRAMS) ==
        0) {
        print.reset();
    }
    return print;
}

// A code names a file of the folder and nothing else: letters, digits and "-".
bool isLanguageCode(const std::string& code) {
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-';
    });
}

// None when the language has no fingerprint. The library would print a line of its own
// for a missing file and read an empty one as a fingerprint of nothing: both are looked at
// first.
Fingerprint languagePrint(const TextcatLibrary& textcat, const std::filesystem::path& folder,
                          const std::string& code) {
    Fingerprint print(nullptr, FingerprintDone{&textcat});
    if (!isLanguageCode(code)) {
        return print;
    }
    const std::filesystem::path file = folder / (code + ".lm");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) == 0 || error) {
        return print;
    }
    print.reset(textcat.init(code.c_str()));
    if (print && textcat.read(print.get(), file.c_str(), MAXNGRAMS) == 0) {
        print.reset();
    }
    return print;
}

std::vector<std::string> everyLanguage(const std::filesystem::path& folder) {
    std::vector<std::string> codes;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".lm") {
            codes.push_back(entry.path().stem().string());
        }
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

} // namespace

TextcatRecogniser::TextcatRecogniser(std::filesystem::path fingerprints)
    : fingerprints_(std::move(fingerprints)) {}

std::filesystem::path TextcatRecogniser::installedFingerprints() {
    return NORVALLE_TEXTCAT_FINGERPRINTS;
}

std::optional<LanguageHypothesis>
TextcatRecogniser::best(std::string_view sentence,
                        const std::vector<std::string>& candidates) const {
    const TextcatLibrary* textcat = TextcatLibrary::get();
    if (textcat == nullptr) {
        return std::nullopt;
    }
    const Fingerprint unknown = sentencePrint(*textcat, sentence);
    if (!unknown) {
        return std::nullopt;
    }
    std::vector<Distance> distances;
    for (const std::string& code : candidates.empty() ? everyLanguage(fingerprints_) : candidates) {
        if (const Fingerprint known = languagePrint(*textcat, fingerprints_, code)) {
            distances.push_back({code, textcat->compare(known.get(), unknown.get(), MAXSCORE)});
        }
    }
    if (distances.empty()) {
        Diagnostics::report("ThingAssistant", "no language fingerprints in " +
                                                  fingerprints_.string() +
                                                  "; a sentence is read in the program's language");
        return std::nullopt;
    }
    const Distance& closest =
        *std::min_element(distances.begin(), distances.end(),
                          [](const Distance& a, const Distance& b) { return a.score < b.score; });
    // The library's own tolerance: what lies within it is not told apart from the closest.
    const double tolerance = closest.score * THRESHOLDVALUE;
    const auto alike = std::count_if(distances.begin(), distances.end(),
                                     [&](const Distance& d) { return d.score <= tolerance; });
    return LanguageHypothesis{closest.code, 1.0 / static_cast<double>(alike)};
}

} // namespace norvalle
