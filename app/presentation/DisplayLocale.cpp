/*
 * Picks a region from the environment and joins it to the interface language in the name that ICU
 * formatters and collators are opened with.
 */
#include "app/presentation/DisplayLocale.hpp"

#include <cstdlib>

namespace norvalle {

std::string DisplayLocale::icuName() const {
    // An empty language falls back to French, so an empty locale still gives
    // "fr@calendar=gregorian".
    std::string name = language.empty() ? std::string("fr") : language;
    if (!region.empty()) {
        name += "_" + region;
    }
    return name + "@calendar=gregorian";
}

DisplayLocale DisplayLocale::withRegionFromEnvironment(std::string language) {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, but the first non-empty one decides even without a
        // region: LC_ALL=C hides LANG=fr_FR.
        if (value != nullptr && *value != '\0') {
            return {std::move(language), regionOfPosixLocale(value)};
        }
    }
    return {std::move(language), {}};
}

std::string regionOfPosixLocale(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    const auto separator = name.find('_');
    if (separator == std::string_view::npos) {
        return {};
    }
    const std::string_view region = name.substr(separator + 1);
    for (char c : region) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return {};
        }
    }
    return std::string(region);
}

} // namespace norvalle
