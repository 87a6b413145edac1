#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace norvalle {

// A small file read whole. Only a regular file no larger than the caller allows is
// read: a FIFO would block the reader for ever, and a link to a device such as
// /dev/zero would grow its memory without end.
struct WholeFile {
    enum class Outcome {
        read,       // `bytes` holds the file
        absent,     // nothing at the path
        refused,    // not a regular file, or too large: `problem` says which
        unreadable, // there, but it did not open, examine or read: `problem` says why
    };

    Outcome outcome = Outcome::absent;
    std::string bytes;
    std::string problem;

    // Follows links; the type is checked before opening (a device is never opened) and
    // again, with the size, on the opened file before anything is read; opening never
    // waits on a FIFO. A file that grows while it is read is refused once it passes the
    // limit.
    static WholeFile read(const std::filesystem::path& path, std::uintmax_t maximumSize);
};

} // namespace norvalle
