// Weekday names as a picker lists them.
#include "app/presentation/WeekdayName.hpp"

#include "core/text/UnicodeText.hpp"

#include <optional>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

namespace norvalle {

namespace {

// The symbol as ICU writes it, or none for a weekday outside 1-7 or a locale ICU lacks.
std::optional<std::string> weekdaySymbol(const DisplayLocale& locale, std::int64_t weekday,
                                         icu::DateFormatSymbols::DtContextType context,
                                         icu::DateFormatSymbols::DtWidthType width) {
    // The range is checked before the remainder is taken below, which would otherwise turn 8 into
    // Monday's index and 0 into Sunday's.
    if (weekday < 1 || weekday > 7)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(icu::Locale(locale.icuName().c_str()), status);
    if (U_FAILURE(status))
        return std::nullopt;
    std::int32_t count = 0;
    // The array belongs to `symbols`, so the name is copied out as UTF-8 before that object goes
    // out of scope. The count includes the unused slot 0.
    const icu::UnicodeString* names = symbols.getWeekdays(count, context, width);
    // [1, 7] with Sunday at 1: Monday (1) is at 2, Sunday (7) at 1.
    const std::int32_t index = static_cast<std::int32_t>(weekday % 7) + 1;
    if (index >= count)
        return std::nullopt;
    std::string name;
    names[index].toUTF8String(name);
    return name;
}

} // namespace

std::string standaloneWeekdayName(const DisplayLocale& locale, std::int64_t weekday) {
    // The stand-alone form is the name by itself, which in some languages differs from the form
    // used inside a date.
    const std::optional<std::string> name = weekdaySymbol(
        locale, weekday, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    if (!name)
        return std::to_string(weekday);
    const std::vector<std::string> characters = text::characters(*name);
    if (characters.empty())
        return *name;
    // The rest is cut at the first character's length in bytes, as it may take more than one:
    // "čtvrtek" begins with a two-byte letter, so "tvrtek" is taken from byte 2.
    return text::uppercased(characters.front()) + name->substr(characters.front().size());
}

std::string narrowWeekdaySymbol(const DisplayLocale& locale, std::int64_t weekday) {
    // Unlike the full name, the symbol keeps the case ICU gives it; without a symbol the number
    // stands in here too.
    return weekdaySymbol(locale, weekday, icu::DateFormatSymbols::FORMAT,
                         icu::DateFormatSymbols::NARROW)
        .value_or(std::to_string(weekday));
}

} // namespace norvalle
