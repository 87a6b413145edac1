// Weekday names as a picker lists them.
#include "app/presentation/WeekdayName.hpp"

#include "core/text/UnicodeText.hpp"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

namespace norvalle {

std::string standaloneWeekdayName(const DisplayLocale& locale, std::int64_t weekday) {
    if (weekday < 1 || weekday > 7)
        return std::to_string(weekday);
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(icu::Locale(locale.icuName().c_str()), status);
    if (U_FAILURE(status))
        return std::to_string(weekday);
    std::int32_t count = 0;
    const icu::UnicodeString* names = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE,
                                                          icu::DateFormatSymbols::WIDE);
    // [1, 7] with Sunday at 1: Monday (1) is at 2, Sunday (7) at 1.
    const std::int32_t index = static_cast<std::int32_t>(weekday % 7) + 1;
    if (index >= count)
        return std::to_string(weekday);
    std::string name;
    names[index].toUTF8String(name);
    const std::vector<std::string> characters = text::characters(name);
    if (characters.empty())
        return name;
    return text::uppercased(characters.front()) + name.substr(characters.front().size());
}

} // namespace norvalle
