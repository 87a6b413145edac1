/*
 * Words two small texts for cards: the line of a folded card and a waiting time. The first picks a
 * phrase by its key and fills in a date where the phrase names one. The second chooses days or
 * weeks and lets ICU word the count, so plural forms follow the locale.
 */
#include "app/presentation/CardTexts.hpp"

#include <cmath>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>

namespace norvalle {
namespace {

std::string unitText(const DisplayLocale& locale, std::int64_t count,
                     const icu::MeasureUnit& unit) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text =
        icu::number::NumberFormatter::withLocale(icu::Locale(locale.icuName().c_str()))
            .unit(unit)
            .unitWidth(UNUM_UNIT_WIDTH_FULL_NAME)
            .formatInt(count, status)
            .toString(status);
    // One check after the conversion is enough: ICU calls leave a failed status as it is, so an
    // error in formatInt is still seen here.
    std::string out;
    text.toUTF8String(out);
    if (U_FAILURE(status) || out.empty()) {
        return std::to_string(count);
    }
    return out;
}

} // namespace

std::string foldedLineText(const LocaleTexts& texts, const CardLines::Folded& folded) {
    using Key = CardLines::Folded::Key;
    const auto dated = [&](const char* key) {
        // A missing date still yields the sentence, with an empty text in the day's place.
        const std::string day =
            folded.date ? texts.dates().shortDayMonthText(*folded.date) : std::string();
        return texts.phrases().sentence(key, {day});
    };
    switch (folded.key) {
    case Key::callBy:
        return dated("card.foldCallBy");
    case Key::callToday:
        return texts.phrases().text("card.foldCallToday");
    case Key::callNow:
        return texts.phrases().text("card.foldCallNow");
    case Key::doBy:
        return dated("card.foldDoBy");
    case Key::doToday:
        return texts.phrases().text("card.foldDoToday");
    }
    // Reached only by a value outside the enumerators; leaving out a default lets the compiler
    // warn when a new key has no case.
    return {};
}

std::string waitTimeText(const LocaleTexts& texts, std::int64_t days) {
    const DisplayLocale& locale = texts.phrases().locale();
    if (days < 14) {
        return unitText(locale, days, icu::MeasureUnit::getDay());
    }
    // 17 days are 2.43 weeks and give 2; 18 days are 2.57 and give 3. Since the smallest count
    // here is 14, the result is never below 2.
    const auto weeks = static_cast<std::int64_t>(std::llround(static_cast<double>(days) / 7.0));
    return unitText(locale, weeks, icu::MeasureUnit::getWeek());
}

} // namespace norvalle
