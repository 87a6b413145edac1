// Lists through ICU's list formatter of the display locale.
#include "app/presentation/ListTexts.hpp"

#include <memory>
#include <unicode/listformatter.h>
#include <unicode/unistr.h>

namespace norvalle {

std::string localizedList(const DisplayLocale& locale, const std::vector<std::string>& texts) {
    std::vector<icu::UnicodeString> items;
    items.reserve(texts.size());
    for (const std::string& text : texts)
        items.push_back(icu::UnicodeString::fromUTF8(text));
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::ListFormatter> formatter(
        icu::ListFormatter::createInstance(icu::Locale(locale.icuName().c_str()), status));
    icu::UnicodeString joined;
    if (formatter && U_SUCCESS(status))
        formatter->format(items.data(), static_cast<int32_t>(items.size()), joined, status);
    std::string result;
    if (formatter && U_SUCCESS(status)) {
        joined.toUTF8String(result);
        return result;
    }
    // ICU without list data for the locale: the texts with commas.
    for (std::size_t index = 0; index < texts.size(); ++index)
        result += (index == 0 ? "" : ", ") + texts[index];
    return result;
}

} // namespace norvalle
