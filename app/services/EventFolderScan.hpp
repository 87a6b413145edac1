#pragma once

#include "app/services/HeldEventFiles.hpp"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace norvalle {

// The .ics files of a calendar folder with the version of each, read in one pass of the
// folder: its entries read once and each examined relative to the open folder. Sorted
// by name as VdirFolders::eventFiles sorts them; a file that cannot be examined (a link
// whose target is gone) has no version. Throws CalendarStoreError when the folder cannot
// be listed.
using EventFolderScan = std::vector<std::pair<QString, std::optional<EventFileVersion>>>;
EventFolderScan scanEventFolder(const QString& folder);

} // namespace norvalle
