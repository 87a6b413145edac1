#pragma once

#include "app/storage/WholeFile.hpp"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace norvalle {

// Reading the folders of vdir calendars: the calendars of a root, the event files of a
// calendar and the small files that title and colour it. Safe to call from any thread.
namespace VdirFolders {

// Above this, an event file is refused: libical needs seconds for one property of a few
// megabytes, and no event written by a calendar program comes near it.
constexpr std::uintmax_t maximumEventFileSize = 1024 * 1024;

// The calendar folders of a root, sorted; throws CalendarStoreError when the root cannot
// be listed.
std::vector<QString> calendarFolders(const QString& root);
// The .ics files of a calendar folder, sorted; throws CalendarStoreError when the folder
// cannot be listed.
std::vector<QString> eventFiles(const QString& folder);
// The first line of a small text file, such as a calendar's title or colour; empty when
// there is none to read.
std::string firstLine(const QString& path);
// The title of a calendar or account folder: its "displayname" file's first line, else
// the folder's own name.
std::string title(const QString& folder);
WholeFile readWhole(const QString& path, std::uintmax_t maximumSize);
// Whether the folder is a folder that may be written, by its write bits as well as by
// access: a folder marked read-only stays read-only for an administrator too.
bool writable(const QString& folder);

} // namespace VdirFolders

} // namespace norvalle
