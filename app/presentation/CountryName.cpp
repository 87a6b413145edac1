// Region names in the interface language, from ICU's locale data.
#include "app/presentation/CountryName.hpp"

#include <algorithm>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace norvalle {
namespace {

// Two ASCII letters or three ASCII digits, upper-cased; empty for anything else, which
// ICU would read as some other part of a locale name.
std::string regionCode(std::string_view code) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const bool letters = code.size() == 2 && std::all_of(code.begin(), code.end(), isLetter);
    const bool digits = code.size() == 3 && std::all_of(code.begin(), code.end(), isDigit);
    if (!letters && !digits)
        return {};
    std::string region(code);
    for (char& c : region)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return region;
}

} // namespace

std::string countryName(std::string_view code, const DisplayLocale& locale) {
    const std::string region = regionCode(code);
    if (region.empty())
        return std::string(code);
    const icu::Locale regionOnly("", region.c_str());
    icu::UnicodeString name;
    regionOnly.getDisplayCountry(icu::Locale(locale.icuName().c_str()), name);
    std::string text;
    name.toUTF8String(text);
    // ICU answers with the code when its data has no name.
    if (text.empty() || text == region)
        return std::string(code);
    return text;
}

} // namespace norvalle
