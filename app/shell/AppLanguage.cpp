/*
 * Picks a language code by matching the stored choice, then the desktop's preferences, against the
 * codes that have a table. The locale variables become an ordered list, and an entry is cut down
 * to its bare language before the lookup. The table codes, the defaults and the environment come
 * in as arguments, so a caller gathers them before asking for the launch language.
 */
#include "app/shell/AppLanguage.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace norvalle::AppLanguage {
namespace {

const char* const overrideKey = "AppleLanguages";
const char* const fallbackLanguage = "fr";

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "en_GB.UTF-8@euro" gives "en".
std::string languageOf(const std::string& locale) {
    // Without a separator `end` is npos, and substr then keeps the whole text.
    auto end = locale.find_first_of("_.@-");
    auto language = locale.substr(0, end);
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return language;
}

std::vector<std::string> preferences(const Environment& environment) {
    std::string locale = !environment.lcAll.empty()        ? environment.lcAll
                         : !environment.lcMessages.empty() ? environment.lcMessages
                                                           : environment.lang;
    std::vector<std::string> found;
    // A missing or plain C locale switches translation off, LANGUAGE included, so the empty list
    // leads to the fallback.
    if (locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX")
        return found;
    std::size_t start = 0;
    // "fr::en" gives "fr" and "en": the empty entry has `end` equal to `start` and is skipped. The
    // last entry ends at the size, 6, so `start` becomes 7 and the loop stops.
    while (start <= environment.language.size()) {
        auto end = environment.language.find(':', start);
        if (end == std::string::npos)
            end = environment.language.size();
        if (end > start)
            found.push_back(environment.language.substr(start, end - start));
        start = end + 1;
    }
    found.push_back(locale);
    return found;
}

} // namespace

Environment Environment::ofProcess() {
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::vector<std::string> bundleLanguages(const std::filesystem::path& folder) {
    std::set<std::string> found;
    std::error_code error;
    // A folder that cannot be opened sets `error` and yields no entries, so the result is empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        auto name = entry.path().filename().string();
        // The prefix has 9 characters and the suffix 3: "norvalle_fr.qm" has 14, which leaves 2
        // for "fr". A name of just 12 holds no code.
        if (name.starts_with("norvalle_") && name.ends_with(".qm") && name.size() > 12)
            found.insert(name.substr(9, name.size() - 12));
    }
    return {found.begin(), found.end()};
}

std::string systemLanguageCode(const std::vector<std::string>& bundle,
                               const Environment& environment) {
    for (const auto& preference : preferences(environment)) {
        auto language = languageOf(preference);
        if (std::find(bundle.begin(), bundle.end(), language) != bundle.end())
            return language;
    }
    return fallbackLanguage;
}

std::optional<std::string> languageOverride(const UserDefaults& defaults) {
    auto list = defaults.textList(overrideKey);
    if (!list || list->empty())
        return std::nullopt;
    return list->front();
}

void setLanguageOverride(UserDefaults& defaults, const std::optional<std::string>& code) {
    if (code)
        defaults.setTextList(overrideKey, {*code});
    else
        defaults.remove(overrideKey);
}

std::string launchLanguageCode(const std::vector<std::string>& bundle, const UserDefaults& defaults,
                               const Environment& environment) {
    auto chosen = languageOverride(defaults);
    // A stored code without a table is passed over here but stays in the defaults.
    if (chosen && std::find(bundle.begin(), bundle.end(), *chosen) != bundle.end())
        return *chosen;
    return systemLanguageCode(bundle, environment);
}

std::string languageDisplayName(const std::string& code) {
    icu::Locale locale(code.c_str());
    icu::UnicodeString name;
    locale.getDisplayLanguage(locale, name);
    std::string text;
    if (name.isEmpty())
        text = code;
    else
        name.toUTF8String(text);
    icu::UnicodeString whole = icu::UnicodeString::fromUTF8(text);
    if (whole.isEmpty())
        return text;
    // Steps over a whole code point, so a surrogate pair is not split. Upper-casing can change the
    // length, which is why the rest is cut at the length of `first`, not of `upper`.
    auto first = whole.tempSubString(0, whole.moveIndex32(0, 1));
    icu::UnicodeString upper(first);
    upper.toUpper(locale);
    upper.append(whole.tempSubString(first.length()));
    std::string result;
    upper.toUTF8String(result);
    return result;
}

} // namespace norvalle::AppLanguage
