/*
 * Answers each request from the tables of one language and the number format of one locale, both
 * set up at construction and only read afterwards.
 */
#include "app/presentation/Phrases.hpp"

#include "core/text/FormatFill.hpp"

namespace norvalle {

// Members initialise in declaration order: locale_ must stay declared first, because the other two
// are built from it after the argument has been moved away.
Phrases::Phrases(const std::filesystem::path& translationFolder, DisplayLocale locale)
    : locale_(std::move(locale)), tables_(translationFolder, locale_.language),
      numbers_(locale_.icuName()) {}

Phrases::~Phrases() = default;

std::string Phrases::text(std::string_view key) const {
    return tables_.text(key);
}

std::string Phrases::sentence(std::string_view key, const std::vector<std::string>& texts) const {
    return text::filledSentence(tables_.text(key), texts);
}

std::string Phrases::countPhrase(std::string_view key, std::int64_t count) const {
    return text::countPhrase([this](std::string_view wanted) { return tables_.text(wanted); }, key,
                             count, numbers_);
}

std::string Phrases::number(std::int64_t value) const {
    return numbers_.text(value);
}

} // namespace norvalle
