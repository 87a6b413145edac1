#include "app/presentation/Phrases.hpp"

#include "core/text/FormatFill.hpp"

#include <unicode/numberformatter.h>

namespace norvalle {

Phrases::Phrases(const std::filesystem::path& translationFolder, DisplayLocale locale)
    : locale_(std::move(locale)), tables_(translationFolder, locale_.language),
      numbers_(std::make_unique<icu::number::LocalizedNumberFormatter>(
          icu::number::NumberFormatter::withLocale(icu::Locale(locale_.icuName().c_str())))) {}

Phrases::~Phrases() = default;

std::string Phrases::text(std::string_view key) const {
    return tables_.text(key);
}

std::string Phrases::sentence(std::string_view key, const std::vector<std::string>& texts) const {
    return text::filledSentence(tables_.text(key), texts);
}

std::string Phrases::countPhrase(std::string_view key, std::int64_t count) const {
    if (count == 1) {
        return tables_.text(std::string(key) + ".exactlyOne");
    }
    return text::filledFormat(tables_.text(key), {number(count)});
}

std::string Phrases::number(std::int64_t value) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString formatted = numbers_->formatInt(value, status).toString(status);
    if (U_FAILURE(status)) {
        return std::to_string(value);
    }
    std::string out;
    formatted.toUTF8String(out);
    return out;
}

} // namespace norvalle
