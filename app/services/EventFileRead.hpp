#pragma once

// Reading an event file whole, only when it is a regular file of a sane size.

#include <QString>
#include <cstddef>
#include <string>
#include <variant>

namespace norvalle {

// Above this, an event file is refused: libical needs seconds for one property of a few
// megabytes, and no event written by a calendar program comes near it.
constexpr std::size_t maximumEventFileSize = 1024 * 1024;

// A file that is there but is no event file to read: a FIFO, a device, a folder, or a
// file above the size limit. `reason` says which.
struct RefusedEventFile {
    std::string reason;
};

// The bytes of the file at `path`, or why it was refused. Links are followed; the type
// and size are checked on the opened file before anything is read, and opening never
// waits on a FIFO. Throws CalendarStoreError when the file cannot be opened or read.
std::variant<std::string, RefusedEventFile> readEventFile(const QString& path);

} // namespace norvalle
