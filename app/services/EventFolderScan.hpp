#pragma once

#include "app/services/CalendarStore.hpp"
#include "app/services/HeldEventFiles.hpp"

#include <QString>
#include <dirent.h>
#include <optional>
#include <utility>
#include <vector>

namespace norvalle {

// The .ics files of a calendar folder with the version of each, read in one pass of the
// folder: its entries read once and each examined relative to the open folder. Sorted
// by name as VdirFolders::eventFiles sorts them; a file that cannot be examined (a link
// whose target is gone) has no version. Throws CalendarStoreError when the folder cannot
// be listed, and FolderReadCutShort when its listing failed after it began: what it gave
// is not the whole folder, and is not to be taken for it.
using EventFolderScan = std::vector<std::pair<QString, std::optional<EventFileVersion>>>;
// Reads the next entry of an open folder as readdir does: none at the end, none with errno
// set when the read failed.
using FolderEntryReader = dirent* (*)(DIR*);
EventFolderScan scanEventFolder(const QString& folder, FolderEntryReader next = ::readdir);

} // namespace norvalle
