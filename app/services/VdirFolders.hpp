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

// Above this, an event file is refused unread. Invitations carry their attachments
// inline, in base64 (a third larger than the file attached): mail services take messages
// of 25 to 50 MB, whose attachment gives a file of 34 to 68 MB. The file is read whole
// on the store's worker, once per version, and let go once parsed.
constexpr std::uintmax_t maximumEventFileSize = 64 * 1024 * 1024;
// Above this, once its inline attachments are left out, an event file is refused: what
// is left is parsed and kept for as long as the file does not change, and no event
// written by a calendar program comes near it.
constexpr std::uintmax_t maximumEventTextSize = 1024 * 1024;

// The calendar folders of a root, sorted; throws CalendarStoreError when the root cannot
// be listed, FolderReadCutShort with the folders read when its listing failed part-way.
std::vector<QString> calendarFolders(const QString& root);
// The .ics files of a calendar folder, sorted; throws as calendarFolders does.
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
