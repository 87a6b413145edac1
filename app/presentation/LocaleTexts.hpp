#pragma once

#include "app/presentation/DateTexts.hpp"
#include "app/presentation/DisplayLocale.hpp"
#include "app/presentation/Phrases.hpp"

#include <filesystem>

namespace norvalle {

// The phrases and date texts of one display locale: what the status, action, card
// and toast texts are written with. Safe from any thread.
class LocaleTexts {
public:
    LocaleTexts(const std::filesystem::path& translationFolder, const DisplayLocale& locale)
        : phrases_(translationFolder, locale), dates_(locale) {}

    const Phrases& phrases() const { return phrases_; }
    const DateTexts& dates() const { return dates_; }

private:
    Phrases phrases_;
    DateTexts dates_;
};

} // namespace norvalle
