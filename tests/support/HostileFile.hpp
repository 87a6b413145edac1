#pragma once

// What a hostile or damaged install may put where a regular file belongs.

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace norvalle {

enum class HostileFile { fifo, linkToDevZero, folder };

inline constexpr HostileFile everyHostileFile[] = {HostileFile::fifo, HostileFile::linkToDevZero,
                                                   HostileFile::folder};

// Puts one at `path`, replacing whatever was there.
inline void placeHostileFile(HostileFile kind, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    switch (kind) {
    case HostileFile::fifo:
        if (::mkfifo(path.c_str(), 0600) != 0)
            throw std::runtime_error("no FIFO at " + path.string());
        break;
    case HostileFile::linkToDevZero:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    case HostileFile::folder:
        std::filesystem::create_directory(path);
        break;
    }
}

} // namespace norvalle
