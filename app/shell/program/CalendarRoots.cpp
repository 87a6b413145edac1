/*
 * Turns the stored calendar list, or one default folder, into paths for the calendar store.
 */
#include "app/shell/program/CalendarRoots.hpp"

#include "app/storage/UserDefaults.hpp"

namespace norvalle {

std::vector<QString> calendarRoots(const UserDefaults& defaults,
                                   const std::filesystem::path& dataFolder) {
    std::vector<QString> roots;
    // A list that is present but empty gives no roots, not the default folder.
    if (auto listed = defaults.textList("calendarRoots")) {
        for (const auto& root : *listed)
            roots.push_back(QString::fromStdString(root));
        return roots;
    }
    roots.push_back(QString::fromStdString((dataFolder.parent_path() / "calendars").string()));
    return roots;
}

} // namespace norvalle
