#pragma once

#include "app/presentation/LocaleTexts.hpp"
#include "core/base/Diagnostics.hpp"

#include <string>
#include <vector>

// The display locales of the tests, pinned whatever the machine's environment.
namespace norvalle::testing {

inline const LocaleTexts& french() {
    static const LocaleTexts texts(NORVALLE_TRANSLATION_DIR, DisplayLocale{"fr", "FR"});
    return texts;
}

inline const LocaleTexts& english() {
    static const LocaleTexts texts(NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"});
    return texts;
}

// Collects the diagnostic lines reported while it lives.
class CapturedDiagnostics {
public:
    CapturedDiagnostics()
        : previous_(
              Diagnostics::setSink([this](std::string_view line) { lines.emplace_back(line); })) {}
    ~CapturedDiagnostics() { Diagnostics::setSink(std::move(previous_)); }
    CapturedDiagnostics(const CapturedDiagnostics&) = delete;
    CapturedDiagnostics& operator=(const CapturedDiagnostics&) = delete;

    std::vector<std::string> lines;

private:
    Diagnostics::Sink previous_;
};

} // namespace norvalle::testing
