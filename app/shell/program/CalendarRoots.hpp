#pragma once

// Where the system calendars are: the vdir folders that khal and vdirsyncer keep.

#include <QString>
#include <filesystem>
#include <vector>

namespace norvalle {

class UserDefaults;

// The folders listed under "calendarRoots" in the user defaults (each an account whose
// sub-folders are calendars); without that list, the "calendars" folder beside the
// data folder ($XDG_DATA_HOME/calendars).
std::vector<QString> calendarRoots(const UserDefaults& defaults,
                                   const std::filesystem::path& dataFolder);

} // namespace norvalle
