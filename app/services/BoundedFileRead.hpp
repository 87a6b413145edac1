#pragma once

// Reading a file of a calendar folder whole, only when it is a regular file of a sane
// size.

#include <QString>
#include <cstddef>
#include <string>
#include <variant>

namespace norvalle {

// Above this, an event file is refused: libical needs seconds for one property of a few
// megabytes, and no event written by a calendar program comes near it.
constexpr std::size_t maximumEventFileSize = 1024 * 1024;

// A file that is there but is not one to read: a FIFO, a device, a folder, or a file
// above the size limit. `reason` says which.
struct RefusedFile {
    std::string reason;
};

// The bytes of the file at `path`, or why it was refused. Links are followed; the type
// is checked before opening (a device is never opened) and again, with the size, on the
// opened file before anything is read; opening never waits on a FIFO. Throws
// CalendarStoreError when the file cannot be opened or read.
std::variant<std::string, RefusedFile> readRegularFile(const QString& path, std::size_t limit);

} // namespace norvalle
