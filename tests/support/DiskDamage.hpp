#pragma once

// Damage as a failing disk leaves it in a book: a page of the file turned to bytes that
// are no page, without a write of any program, so that the file keeps its size and its
// time of last change (the book takes a change of those for another program's write).

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace norvalle {

// Overwrites page `page` (from 1) of `pageSize` bytes of the file at `path`.
inline void damagePage(const std::filesystem::path& path, std::int64_t page,
                       std::int64_t pageSize) {
    struct stat before {};
    ::stat(path.c_str(), &before);
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp((page - 1) * pageSize);
        file << std::string(static_cast<std::size_t>(pageSize), '\xff');
    }
    const timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

} // namespace norvalle
