/*
 * Passes the language choice on to AppLanguage, using the same user defaults as the update
 * switches held beside it.
 */
#include "app/shell/ProgramSettings.hpp"

#include "app/shell/AppLanguage.hpp"

namespace norvalle {

std::optional<std::string> ProgramSettings::languageOverride() const {
    return AppLanguage::languageOverride(defaults_);
}

void ProgramSettings::setLanguageOverride(const std::optional<std::string>& code) {
    AppLanguage::setLanguageOverride(defaults_, code);
}

} // namespace norvalle
