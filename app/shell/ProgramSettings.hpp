#pragma once

#include "app/shell/UpdateSwitches.hpp"

#include <optional>
#include <string>

// The settings of the program itself rather than of the user's data: the interface
// language chosen for the next launch and the two automatic-update switches. Both are
// kept in the user defaults (see AppLanguage and UpdateSwitches for their keys); the
// general settings tab reads and writes them only through here.

namespace norvalle {

class UserDefaults;

class ProgramSettings {
public:
    explicit ProgramSettings(UserDefaults& defaults) : defaults_(defaults), updates_(defaults) {}

    // The language the user chose, none for the desktop's (AppLanguage::languageOverride).
    std::optional<std::string> languageOverride() const;
    // Stores the one code, or removes the choice; it takes effect at the next launch.
    void setLanguageOverride(const std::optional<std::string>& code);

    UpdateSwitches& updates() { return updates_; }

private:
    UserDefaults& defaults_;
    UpdateSwitches updates_;
};

} // namespace norvalle
