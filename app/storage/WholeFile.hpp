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
        read,    // `bytes` holds the file
        absent,  // nothing at the path
        refused, // not a regular file, too large, or unreadable: `problem` says which
    };

    Outcome outcome = Outcome::absent;
    std::string bytes;
    std::string problem;

    // Follows links; never opens a device nor blocks on a FIFO.
    static WholeFile read(const std::filesystem::path& path, std::uintmax_t maximumSize);
};

} // namespace norvalle
