/*
 * Writes counts through one ICU formatter shared by copies. countPhrase takes a ready text for 1
 * and otherwise passes the locale's digits to filledFormat.
 */
#include "core/text/LocaleNumbers.hpp"

#include "core/text/FormatFill.hpp"

#include <unicode/numberformatter.h>

namespace norvalle::text {

struct LocaleNumbers::Formatter {
    icu::number::LocalizedNumberFormatter icu;
};

LocaleNumbers::LocaleNumbers(const std::string& icuLocale)
    : formatter_(std::make_shared<const Formatter>(
          Formatter{icu::number::NumberFormatter::withLocale(icu::Locale(icuLocale.c_str()))})) {}

std::string LocaleNumbers::text(std::int64_t value) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString formatted = formatter_->icu.formatInt(value, status).toString(status);
    // One status serves both ICU calls: after a failure in formatInt, toString does no work, so a
    // single check covers both.
    if (U_FAILURE(status)) {
        return std::to_string(value);
    }
    std::string out;
    formatted.toUTF8String(out);
    return out;
}

std::string countPhrase(const std::function<std::string(std::string_view key)>& textOf,
                        std::string_view key, std::int64_t count, const LocaleNumbers& numbers) {
    // Exactly 1 takes the special text; 0 and -1 go through the general format.
    if (count == 1) {
        return textOf(std::string(key) + ".exactlyOne");
    }
    return filledFormat(textOf(key), {numbers.text(count)});
}

} // namespace norvalle::text
