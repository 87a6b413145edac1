#pragma once

#include "app/presentation/DisplayLocale.hpp"
#include "app/presentation/TranslationTables.hpp"
#include "core/text/LocaleNumbers.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norvalle {

// The localised texts by key, and the two forms a plain lookup lacks: the count
// phrase, whose singular is a key of its own, and the sentence, a format filled with
// texts that never shows a doubled full stop. Filled-in texts (titles, names, days)
// are put in as they stand: texts from other people are plain text wherever they are
// shown, and views show every result here with Qt::PlainText, never as markup.
// Safe from any thread.
class Phrases {
public:
    Phrases(const std::filesystem::path& translationFolder, DisplayLocale locale);
    ~Phrases();

    const DisplayLocale& locale() const { return locale_; }

    // The key's text; a missing key shows as the key.
    std::string text(std::string_view key) const;
    // The key's format with its places %1 ... filled with the texts in one pass, then
    // without doubled full stops (text::filledSentence).
    std::string sentence(std::string_view key, const std::vector<std::string>& texts) const;
    // For 1 the text of the key followed by ".exactlyOne"; for any other count the
    // key's format filled with the count as the locale writes it ("1 234" in French).
    std::string countPhrase(std::string_view key, std::int64_t count) const;
    // A whole number as the locale writes it.
    std::string number(std::int64_t value) const;
    // The locale's way of writing numbers, for texts made below this layer.
    const text::LocaleNumbers& numbers() const { return numbers_; }

private:
    DisplayLocale locale_;
    TranslationTables tables_;
    text::LocaleNumbers numbers_;
};

} // namespace norvalle
